"""A stable of five stalls: the two starters, a stallion standing at stud, a mare away at the stud farm and an
empty stall, with the sale sign of the sixth beside it."""

import seeding


def prepare(server):
    me = seeding.player(server, "stablehand@example.com", "Stablehand")
    with seeding.connect(server) as db:
        now = seeding.game_now(db, me)
        seeding.rename_starters(db, me, ["Amber Meadow", "Copper Comet"])
        db.execute("UPDATE players SET stable_size = 5, cash = 48500 WHERE id = ?", (me,))
        stud = seeding.add_horse(db, me, "Northern Drum", gender=3, stud=1)
        db.execute(
            "INSERT INTO stud_listings(horse_id, owner_id, fee, private, listed_at, until) VALUES(?, ?, 1500, 0, ?, ?)",
            (stud, me, now, now + 7 * seeding.DAY),
        )
        seeding.add_horse(db, me, "Willow Song", gender=1, studfarm_until=now + 3 * 3600)
