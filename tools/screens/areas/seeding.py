"""What the areas' hooks share: a registered player and horses in the states a screen shows, put straight into
the stand-in server's database."""

import sqlite3

PASSWORD = "saddle-up-1"
DAY = 86400


def player(server, email, name):
    """A registered, activated player; returns the player's id."""
    out = server.command(["create-player", email, name], PASSWORD + "\n")
    return int(out.split()[-1])


def connect(server):
    db = sqlite3.connect(server.db_path, timeout=30)
    db.row_factory = sqlite3.Row
    return db


def game_now(db, player_id):
    """The game clock's time when the player was made: the server stamps it with its own clock."""
    return db.execute("SELECT created_at FROM players WHERE id = ?", (player_id,)).fetchone()[0]


def horses(db, player_id):
    return [row[0] for row in db.execute("SELECT id FROM horses WHERE owner_id = ? ORDER BY id", (player_id,))]


def add_horse(db, player_id, name, **columns):
    """A copy of the player's first horse under another name, with the columns given changed."""
    template = horses(db, player_id)[0]
    cols = [r[1] for r in db.execute("PRAGMA table_info(horses)") if r[1] != "id"]
    db.execute(
        "INSERT INTO horses(" + ", ".join(cols) + ") SELECT " + ", ".join(cols) + " FROM horses WHERE id = ?",
        (template,),
    )
    horse = db.execute("SELECT last_insert_rowid()").fetchone()[0]
    update(db, horse, name=name, **columns)
    return horse


def update(db, horse, **columns):
    for column, value in columns.items():
        if not column.isidentifier():
            raise ValueError("not a column: " + column)
        db.execute("UPDATE horses SET " + column + " = ? WHERE id = ?", (value, horse))


def rename_starters(db, player_id, names):
    """Fixed names, so the pictures of two runs read the same."""
    for horse, name in zip(horses(db, player_id), names):
        update(db, horse, name=name)


def enter_next_race(db, player_id, horse):
    """Enters the horse in the player's country's next race still taking entries; returns the race's id."""
    race = db.execute(
        "SELECT r.id FROM races r JOIN players p ON p.country_id = r.country_id "
        "WHERE p.id = ? AND r.status = 1 ORDER BY r.starts_at LIMIT 1",
        (player_id,),
    ).fetchone()[0]
    taken = {row[0] for row in db.execute("SELECT barrier FROM runners WHERE race_id = ?", (race,))}
    barrier = next(b for b in range(1, 100) if b not in taken)
    db.execute(
        "INSERT INTO runners(race_id, horse_id, barrier, entered_by) VALUES(?, ?, ?, ?)",
        (race, horse, barrier, player_id),
    )
    return race
