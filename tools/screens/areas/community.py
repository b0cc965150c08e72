"""Seeds the community area: a registered player with friends of differing prize money and last visits, two
waiting friend requests, a stranger to find by e-mail, achievements and a shoutbox with posts. The player is
in no syndicate, so the script can show joining and creating one."""

import sqlite3

EMAIL = "community@example.com"
PASSWORD = "secret-1"
MINUTE = 60

# name, e-mail, prize money, minutes since last seen, relation to the player
OTHERS = [
    ("Ann Canter", "ann@example.com", 182500, 3, "friend"),
    ("Bob Gallop", "bob@example.com", 96400, 95, "friend"),
    ("Cara Trot", "cara@example.com", 41250, 60 * 26, "friend"),
    ("Dev Furlong", "dev@example.com", 7300, 60 * 24 * 9, "friend"),
    ("Eli Paddock", "eli@example.com", 12000, 20, "request"),
    ("Fay Bridle", "fay@example.com", 3500, 240, "request"),
    ("Gus Hurdle", "gus@example.com", 55000, 12, "stranger"),
]

POSTS = [
    ("Ann Canter", "Anyone racing in the Beginners cup tonight?", 42),
    ("Bob Gallop", "My mare just won by three lengths, so happy!", 30),
    ("Gus Hurdle", "Selling a strong stallion at the market, have a look", 18),
    ("Cara Trot", "Good luck everyone, see you at the finish line", 7),
]

# whose activity (None: the player's own), the line, minutes ago
ACTIVITY = [
    (None, "Bought a horse at the market", 300),
    (None, "Entered Morning Dew in a race", 120),
    (None, "Won a race at Beginners Downs", 45),
    ("Ann Canter", "Bred a new foal at the stud farm", 200),
    ("Ann Canter", "Won the Beginners cup", 15),
]


def prepare(server):
    server.command(["create-player", EMAIL, "Rowan Hayes"], stdin=PASSWORD + "\n")
    for name, email, _, _, _ in OTHERS:
        server.command(["create-player", email, name], stdin=PASSWORD + "\n")
    with sqlite3.connect(server.db_path, timeout=30) as db:
        (me, now) = db.execute("SELECT id, created_at FROM players WHERE email = ?", (EMAIL,)).fetchone()
        db.execute(
            "UPDATE players SET cash = 64000, zbucks = 35, prize_money = 23800, races = 14, wins = 3, places = 4, "
            "shows = 2 WHERE id = ?",
            (me,),
        )
        ids = {}
        for name, email, prize, seen, relation in OTHERS:
            (pid,) = db.execute("SELECT id FROM players WHERE email = ?", (email,)).fetchone()
            ids[name] = pid
            db.execute(
                "UPDATE players SET prize_money = ?, races = ?, wins = ?, last_seen_at = ? WHERE id = ?",
                (prize, 10 + prize // 5000, prize // 20000, now - seen * MINUTE, pid),
            )
            if relation == "friend":
                for a, b in ((me, pid), (pid, me)):
                    db.execute("INSERT INTO friendships(player_id, friend_id, since) VALUES(?, ?, ?)", (a, b, now))
            elif relation == "request":
                db.execute(
                    "INSERT INTO friend_requests(from_id, to_id, created_at) VALUES(?, ?, ?)", (pid, me, now - seen)
                )
        for name, text, age in POSTS:
            db.execute(
                "INSERT INTO shoutbox(player_id, text, created_at) VALUES(?, ?, ?)",
                (ids[name], text, now - age * MINUTE),
            )
        for who, text, age in ACTIVITY:
            db.execute(
                "INSERT INTO activity(player_id, text, created_at) VALUES(?, ?, ?)",
                (me if who is None else ids[who], text, now - age * MINUTE),
            )
        # A few achievements, so the profile's achievement page has something to show.
        for (ach,) in db.execute("SELECT id FROM achievements ORDER BY id LIMIT 3").fetchall():
            db.execute(
                "INSERT INTO player_achievements(player_id, achievement_id, achieved_at) VALUES(?, ?, ?)",
                (me, ach, now - ach * 3600),
            )
