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

/// The records of a stream as read, one line each in stream order, with what the bytes say of
/// each: record kind, class name (with its members and their types where the class is declared),
/// every value, every array slot (spare capacity too), null apart from "". Object ids are
/// renumbered in order of appearance and texts are shown by value where they are referred to, so
/// two streams have the same outline exactly when their bytes differ only in the numbers of
/// their object ids and in a text written once and referred to again where the other writes it
/// again.
std::string OutlineGraph(const engine::nrbf::Graph& g);

/// How many bytes a stream would grow by if every text referred to a second time were written
/// again instead (a record of its own in place of a 5-byte reference).
size_t BytesOfRepeatedTexts(const engine::nrbf::Graph& g);

}  // namespace nrbftest
