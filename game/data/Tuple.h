#pragma once
// Small pair and triple records used as list entries and map values. They are reference
// records: whoever holds one holds the same object (hold them through std::shared_ptr), so a
// change through one list shows through every other holder. No equality, ordering or text form.
#include <memory>
#include <utility>

template <typename T1, typename T2>
struct TupleTwo {
    T1 First{};   ///< 第一 the first value; each user says what it holds
    T2 Second{};  ///< 第二 the second value
    TupleTwo() = default;
    TupleTwo(T1 first, T2 second) : First(std::move(first)), Second(std::move(second)) {}
};

template <typename T1, typename T2, typename T3>
struct TupleThree {
    T1 First{};   ///< 第一 the first value
    T2 Second{};  ///< 第二 the second value
    T3 Third{};   ///< 第三 the third value
    TupleThree() = default;
    TupleThree(T1 first, T2 second, T3 third)
        : First(std::move(first)), Second(std::move(second)), Third(std::move(third)) {}
};

template <typename T1, typename T2>
std::shared_ptr<TupleTwo<T1, T2>> MakeTupleTwo(T1 first, T2 second) {
    return std::make_shared<TupleTwo<T1, T2>>(std::move(first), std::move(second));
}
template <typename T1, typename T2, typename T3>
std::shared_ptr<TupleThree<T1, T2, T3>> MakeTupleThree(T1 first, T2 second, T3 third) {
    return std::make_shared<TupleThree<T1, T2, T3>>(std::move(first), std::move(second), std::move(third));
}
