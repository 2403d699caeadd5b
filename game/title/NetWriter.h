#pragma once
// The request writer of the online services, as far as the title needs it: the request-signing
// key and the game-server endpoint it is handed at the title's start, and the log-in request
// built from the account panel. The game is played offline: nothing is sent. Neither value is
// built into the program: both are stored settings ("NetMd5Key", "NetUrl"), empty unless set.
#include <string>

#include "world/ActionParam.h"

class NetWriter {
  public:
    static void SetMd5Key(const std::string& key) { md5Key_ = key; }
    static void SetUrl(const std::string& url) { url_ = url; }
    static const std::string& Url() { return url_; }
    static bool HasKey() { return !md5Key_.empty(); }
    /// The last request built (tests look at it); it was never sent.
    static inline ActionParam LastRequest;
    static inline int LastRequestId = 0;

  private:
    static inline std::string md5Key_, url_;
};
