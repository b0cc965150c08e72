"""A registered player with the two starters under fixed names and money to bet with, and the home country's
races moved so that the next one starts 50 s after this hook and the ones after it 180 s later and every 90 s
(the time scale's half hour), numbered from #201: the client arrives while the first still takes bets and
follows it from the stalls to the results board at the wall clock's pace; by then #202 takes bets and #204 on
still take entries."""

import seeding

TIME_SCALE = 20  # as racing.txt's first line starts the server
START_IN_SECONDS = 50


def prepare(server):
    me = seeding.player(server, "racegoer@example.com", "Racegoer")
    with seeding.connect(server) as db:
        seeding.rename_starters(db, me, ["Amber Meadow", "Copper Comet"])
        db.execute("UPDATE players SET cash = 25000 WHERE id = ?", (me,))
        now = seeding.game_now(db, me)
        country = db.execute("SELECT country_id FROM players WHERE id = ?", (me,)).fetchone()[0]
        # The race already closed for betting goes; the ones after it move up, keeping their spacing.
        db.execute("DELETE FROM races WHERE country_id = ? AND status = 3", (country,))
        first = db.execute(
            "SELECT MIN(starts_at) FROM races WHERE country_id = ? AND status < 4 AND starts_at > ?", (country, now)
        ).fetchone()[0]
        shift = now + START_IN_SECONDS * TIME_SCALE - first
        # A long distance, so the pictures of the run fall within it however long the client took to arrive.
        db.execute(
            "UPDATE races SET starts_at = starts_at + ?, length = 2400 "
            "WHERE country_id = ? AND status < 4 AND starts_at > ?",
            (shift, country, now),
        )
        # The later ones a further 90 s on: the next race still takes bets when the first one's board is done,
        # however slowly the client draws.
        db.execute(
            "UPDATE races SET starts_at = starts_at + ? WHERE country_id = ? AND status < 4 AND starts_at > ?",
            (90 * TIME_SCALE, country, now + START_IN_SECONDS * TIME_SCALE),
        )
        pending = db.execute(
            "SELECT id FROM races WHERE country_id = ? AND status < 4 AND starts_at > ? ORDER BY starts_at",
            (country, now),
        ).fetchall()
        # Out of the way first: the numbers are unique within a country.
        db.execute("UPDATE races SET short_id = -short_id WHERE country_id = ?", (country,))
        for number, (race,) in enumerate(pending, start=201):
            db.execute("UPDATE races SET short_id = ? WHERE id = ?", (number, race))
        db.execute("UPDATE races SET short_id = -short_id WHERE country_id = ? AND short_id < 0", (country,))
