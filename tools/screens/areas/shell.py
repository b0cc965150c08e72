"""A registered player with a message waiting for the next login."""


def prepare(server):
    server.command(["create-player", "rider@example.com", "Rider"], "saddle-up-1\n")
    server.command(["message", "rider@example.com", "1", "Welcome back to the stables!"])
