/*
 * One static pointer names the current reporter; scopes save and restore it, so they must end in
 * reverse order of creation.
 */
#include "foundation/GameReport.h"

namespace zk {
namespace {

GameReport*& Slot() {
    static GameReport silent;
    static GameReport* current = &silent;
    return current;
}

}  // namespace

GameReport& GameReport::Current() { return *Slot(); }

GameReportScope::GameReportScope(GameReport& report) : previous_(Slot()) { Slot() = &report; }

GameReportScope::~GameReportScope() { Slot() = previous_; }

}  // namespace zk
