#pragma once
// Mono's own BinaryFormatter as an independent judge of our save format. The checker program is
// C#: the game-class declarations generated from the records' field lists, a reflection dump in
// the text format of NrbfDump.h, and a DES-CBC route through Mono's own DES provider.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace nrbftest {

class MonoPeer {
  public:
    /// C# for a root class whose members are chosen by the writer (an enciphered-name root):
    /// Mono keeps them as read and writes them back in the same order and kinds.
    static std::string PassthroughRoot(const std::string& className) {
        return "[Serializable] public class " + className + " : PassRoot { public " + className +
               "() {} protected " + className +
               "(System.Runtime.Serialization.SerializationInfo i, "
               "System.Runtime.Serialization.StreamingContext c) : "
               "base(i, c) {} }\n";
    }
    /// Compiles the checker (as "Assembly-CSharp.exe") in `dir` with the given declarations of
    /// namespace Orvale. Available() is false when mcs or mono is missing or compiling failed.
    MonoPeer(const std::filesystem::path& dir, const std::string& declarations);
    bool Available() const { return ok_; }
    const std::string& Problem() const { return problem_; }

    struct Result {
        bool ok = false;
        std::string dump;       ///< what Mono read, in the dump format
        std::string rewritten;  ///< the same objects serialised again by Mono
        std::string log;        ///< Mono's output on failure
    };
    /// Mono deserialises `stream`, dumps what it read and serialises it again.
    Result RoundTrip(const std::string& stream);
    /// Mono's DES-CBC-PKCS7 + Base64 of each text, key from the key text's UTF-8 bytes.
    std::vector<std::string> Encrypt(const std::string& keyText, const std::string& ivHex,
                                     const std::vector<std::string>& texts);

  private:
    std::filesystem::path dir_;
    bool ok_ = false;
    std::string problem_;
};

}  // namespace nrbftest
