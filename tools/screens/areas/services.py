"""Seeds the services area: a registered player with money, tokens and passes, so that every place opens on
its full screen (the science lab needs its pass), and an unnamed foal for the naming screen."""

import sqlite3

EMAIL = "services@example.com"
PASSWORD = "secret-1"
DAY = 86400
# The shop lists by listing id and a script cannot scroll: these kinds come first, so that one screen shows a
# saddle, a token price, a consumable, a horseshoe and a sold-out row.
SHOP_FIRST = [401, 406, 151, 200, 154, 101]


def prepare(server):
    server.command(["create-player", EMAIL, "Hazel Rider"], stdin=PASSWORD + "\n")
    server.command(["give-horse", EMAIL, "1"])
    with sqlite3.connect(server.db_path, timeout=30) as db:
        (pid, now) = db.execute("SELECT id, created_at FROM players WHERE email = ?", (EMAIL,)).fetchone()
        # Passes with time left show their duration on the city hall's first page; the lab opens with its pass,
        # the market's selling needs the licence.
        db.execute(
            "UPDATE players SET cash = 250000, zbucks = 480, analyser_until = ?, seller_licence_until = ?, "
            "science_pass_until = ?, stable_hand_until = ?, stable_size = 6 WHERE id = ?",
            (now + 5 * DAY, now + 20 * DAY, now + 12 * DAY, now + 2 * DAY + 3600 * 5, pid),
        )
        # Listing ids are renumbered in the order wanted; what was bought of each is kept with it.
        kinds = [k for (k,) in db.execute("SELECT kind_id FROM shop_stock ORDER BY id")]
        order = [k for k in SHOP_FIRST if k in kinds] + [k for k in kinds if k not in SHOP_FIRST]
        db.execute("UPDATE shop_stock SET id = id + 100000")
        for n, kind in enumerate(order, start=1):
            db.execute("UPDATE shop_stock SET id = ? WHERE kind_id = ? AND id > 100000", (n, kind))
        db.execute("UPDATE shop_stock SET stock = 0 WHERE kind_id = 154")
