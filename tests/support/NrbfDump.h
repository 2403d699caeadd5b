#pragma once
// A canonical text of an object graph's values, the same text the Mono peer prints for the
// objects it reads: numbers, texts (as UTF-8 hex), lists, maps in entry order, enumeration
// values, and records numbered by first appearance ("#1(...)", later "@1"), so sharing shows.
#include <string>

#include "engine/Nrbf.h"

namespace nrbftest {

/// With `rootByName`, the root's members are listed sorted by name (for roots whose member
/// order a reader need not keep).
std::string DumpGraph(const engine::nrbf::Graph& g, bool rootByName = false);

}  // namespace nrbftest
