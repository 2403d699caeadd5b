#pragma once
// Records that can be reached from two places (a person's talents, a sect's member list, a
// manual's skill) are held through shared pointers: one record, however many holders. The save
// file keeps that sharing.
#include <memory>

template <typename T>
using Sp = std::shared_ptr<T>;
