#pragma once
// Points the race's and the record's progress reports at the daily-mission and achievement
// managers. Safe to call again; every scene that can report calls it when it is built.
namespace zk {

void InstallProgressChecks();

}  // namespace zk
