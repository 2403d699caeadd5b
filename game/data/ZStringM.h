#pragma once
// The member-name cipher of the save files: DES in CBC mode with PKCS #7 padding, then Base64.
// Key text and initialisation vector are fixed in the build configuration (VANTO_SAVE_KEY,
// VANTO_SAVE_IV); a save file is readable only under the pair it was written with. The cipher
// is deterministic, which is what lets the reader find a member by enciphering the name it
// wants. The key text is never logged.
#include <string>

class ZStringM {
  public:
    ZStringM();

    std::string Mykey;  ///< key text: 8 ASCII letters and digits
    std::string Keys;   ///< initialisation vector: 8 bytes

    /// Enciphers a text (key: the first 8 characters of Mykey); the text unchanged on failure.
    std::string EncryptDES(const std::string& text) const;
    /// The inverse (key: the whole of Mykey); on failure logs "catch" and returns the text.
    std::string DecryptDES(const std::string& text) const;

    /// True when the configured key is 8 ASCII letters or digits, not a weak or semi-weak DES
    /// key, and the vector is 8 bytes. Checked once at start-up (an error line, never the key).
    static bool ConfigIsSound();
};
