#pragma once
// The parameter bag of one game-server request, written and read by name, and a decoded reply:
// a bag whose int "SFanhui" gives the outcome (1 success, 2 to 6 one message each).
#include <string>

#include "engine/Dic.h"

class ActionParam {
  public:
    void Put(const std::string& name, int value) { ints_.Set(name, value); }
    void Put(const std::string& name, const std::string& value) { texts_.Set(name, value); }
    bool Has(const std::string& name) const { return ints_.ContainsKey(name) || texts_.ContainsKey(name); }
    /// The int by name; `fallback` when absent.
    int GetInt(const std::string& name, int fallback = 0) const {
        int v;
        return ints_.TryGetValue(name, v) ? v : fallback;
    }
    std::string GetString(const std::string& name) const {
        std::string v;
        return texts_.TryGetValue(name, v) ? v : std::string();
    }

  private:
    engine::Dic<std::string, int> ints_;
    engine::Dic<std::string, std::string> texts_;
};

/// A decoded reply.
class ActionResult : public ActionParam {};
