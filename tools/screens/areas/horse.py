"""A stable with a horse in each state the horse screen shows: the two starters at home, a weak one whose stats
are locked, an unnamed newborn, one at stud, one for sale, one entered in a race and one bred from two of the
world's horses; and a friend with a stable of her own."""

import seeding


def prepare(server):
    me = seeding.player(server, "horsekeeper@example.com", "Horsekeeper")
    friend = seeding.player(server, "neighbour@example.com", "Neighbour")
    with seeding.connect(server) as db:
        now = seeding.game_now(db, me)
        seeding.rename_starters(db, me, ["Amber Meadow", "Copper Comet"])
        seeding.rename_starters(db, friend, ["Meadow Lark", "Night Heron"])
        # The performance analyser shows the stats of the player's own horses, except the weak one's.
        db.execute(
            "UPDATE players SET stable_size = 8, cash = 25000, analyser_until = ? WHERE id = ?",
            (now + 7 * seeding.DAY, me),
        )
        seeding.add_horse(db, me, "Little Acorn", gender=1, strength=5, endurance=6)
        seeding.add_horse(db, me, "Unnamed", gender=3, colored=0, born_at=now - 2 * seeding.DAY)
        stud = seeding.add_horse(db, me, "Northern Drum", gender=3, stud=1)
        db.execute(
            "INSERT INTO stud_listings(horse_id, owner_id, fee, private, listed_at, until) VALUES(?, ?, 1500, 0, ?, ?)",
            (stud, me, now, now + 7 * seeding.DAY),
        )
        sale = seeding.add_horse(db, me, "Silver Birch", gender=1, stud=3)
        db.execute(
            "INSERT INTO market_listings(horse_id, seller_id, price, listed_at) VALUES(?, ?, 8000, ?)", (sale, me, now)
        )
        racer = seeding.add_horse(db, me, "Quick Fox", gender=2)
        seeding.enter_next_race(db, me, racer)
        sire, dam = [row[0] for row in db.execute("SELECT id FROM horses WHERE owner_id = 1 ORDER BY id LIMIT 2")]
        seeding.add_horse(db, me, "Little Thunder", gender=3, sire_id=sire, dam_id=dam)
        # The starter kit's kinds, and a worn-out shoe to be quoted for repair.
        db.executemany(
            "INSERT INTO items(owner_id, kind_id, level, condition, spec1, spec2, spec3) VALUES(?, ?, ?, ?, ?, ?, ?)",
            [
                (me, 401, 1, 100, 1981066, 16119285, 15381256),
                (me, 104, 2, 80, None, None, None),
                (me, 103, 1, 0, None, None, None),
            ],
        )
        db.execute("INSERT INTO item_stacks(owner_id, kind_id, qty) VALUES(?, 151, 3)", (me,))
        db.executemany(
            "INSERT INTO friendships(player_id, friend_id, since) VALUES(?, ?, ?)",
            [(me, friend, now), (friend, me, now)],
        )
