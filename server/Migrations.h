#pragma once

namespace server {

class Db;

// Brings the schema up to the newest version, one numbered step at a time, each in its own transaction.
// To change the schema, append a step to the list in Migrations.cpp; never edit a step that has shipped.
void migrate(Db& db);
int newestSchemaVersion();

}  // namespace server
