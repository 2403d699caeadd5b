#pragma once
// A text of a saved record. The save files are .NET's, where a text member may hold no string at
// all (null) as well as an empty one; a file read and written again must keep the two apart, so a
// text read as null remembers it. In every other way it is a std::string: reading it, comparing
// it, passing it on. Giving it any value (even "") makes it a text again; a null text reads as "".
#include <string>
#include <utility>

namespace engine {

class Text : public std::string {
  public:
    using std::string::string;
    Text() = default;
    Text(const std::string& s) : std::string(s) {}
    Text(std::string&& s) noexcept : std::string(std::move(s)) {}
    Text(const Text&) = default;
    Text(Text&&) noexcept = default;
    Text& operator=(const Text&) = default;
    Text& operator=(Text&&) noexcept = default;
    Text& operator=(const std::string& s) {
        std::string::operator=(s);
        null_ = false;
        return *this;
    }
    Text& operator=(std::string&& s) noexcept {
        std::string::operator=(std::move(s));
        null_ = false;
        return *this;
    }
    Text& operator=(const char* s) {
        std::string::operator=(s);
        null_ = false;
        return *this;
    }

    /// The text a save file holds as null.
    static Text Null() {
        Text t;
        t.null_ = true;
        return t;
    }
    /// Null as read, and nothing put in it since.
    bool IsNull() const { return null_ && empty(); }

  private:
    bool null_ = false;
};

}  // namespace engine
