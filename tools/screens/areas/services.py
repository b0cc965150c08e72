"""Seeds the services area: a registered player with money, tokens and passes, so that every place opens on
its full screen (the science lab needs its pass), and an unnamed foal for the naming screen."""

import sqlite3

EMAIL = "services@example.com"
PASSWORD = "secret-1"
DAY = 86400


def prepare(server):
    server.command(["create-player", EMAIL, "Hazel Rider"], stdin=PASSWORD + "\n")
    server.command(["give-horse", EMAIL, "1"])
    with sqlite3.connect(server.db_path, timeout=30) as db:
        (pid, now) = db.execute("SELECT id, created_at FROM players WHERE email = ?", (EMAIL,)).fetchone()
        # Passes with time left show their duration on the city hall's first page; the lab opens with its pass.
        db.execute(
            "UPDATE players SET cash = 250000, zbucks = 480, analyser_until = ?, science_pass_until = ?, "
            "stable_hand_until = ?, stable_size = 6 WHERE id = ?",
            (now + 5 * DAY, now + 12 * DAY, now + 2 * DAY + 3600 * 5, pid),
        )
