#pragma once

class Database;

// Shared start-up work every game scene runs; each step guards itself so it loads once per process.
class InitOnce {
  public:
    static void Init(Database* database);
};
