#pragma once
// A canonical text of an object graph's values, the same text the Mono peer prints for the
// objects it reads: numbers, texts (as UTF-8 hex), lists, maps in entry order, enumeration
// values, and records numbered by first appearance ("#1(...)", later "@1"), so sharing shows.
#include <string>

#include "engine/Nrbf.h"

namespace nrbftest {

std::string DumpGraph(const engine::nrbf::Graph& g);

}  // namespace nrbftest
