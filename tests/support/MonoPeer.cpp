/*
 * Uses Mono as an independent reference for BinaryFormatter streams and DES encryption. The
 * constructor compiles a C# checker program, together with the type declarations given by the
 * test, into the working folder. RoundTrip and Encrypt then run that program through the shell and
 * exchange data with it by files and command-line arguments, so they need a constructor run that
 * set ok_. The file names in the folder are fixed, so two calls must not run in the same folder at
 * once.
 */
#include "support/MonoPeer.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/Paths.h"

namespace nrbftest {

namespace {

// Dump writes a text form that can be compared exactly: int 5 is "5", long 5 is "l5", the string
// "ab" is "s6162", and float 1 is "f3f800000", its raw bits. An object is numbered on first sight,
// as in "#1(...)", and a later reference to it is "@1", so shared references show. Lists and
// dictionaries get no number and are written out in full each time. Exit code 0 means success, 2
// an exception and 1 an unknown command. The CS delimiter is needed because the C# text itself
// contains a closing parenthesis followed by a quote.
const char* kChecker = R"CS(
using System;
using System.IO;
using System.Text;
using System.Reflection;
using System.Collections;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Security.Cryptography;

sealed class RefEq : IEqualityComparer<object> {
    public new bool Equals(object a, object b) { return ReferenceEquals(a, b); }
    public int GetHashCode(object o) { return RuntimeHelpers.GetHashCode(o); }
}

// A root written with ISerializable (member names chosen by the writer): kept as it was read,
// in stream order, and written back the same way.
[Serializable] public class PassRoot : ISerializable {
    public List<string> PassNames = new List<string>();
    public List<object> PassValues = new List<object>();
    public List<Type> PassTypes = new List<Type>();
    public PassRoot() {}
    protected PassRoot(SerializationInfo info, StreamingContext c) {
        foreach (SerializationEntry e in info) { PassNames.Add(e.Name); PassValues.Add(e.Value); PassTypes.Add(e.ObjectType); }
    }
    public void GetObjectData(SerializationInfo info, StreamingContext c) {
        for (int i = 0; i < PassNames.Count; ++i) info.AddValue(PassNames[i], PassValues[i], PassTypes[i]);
    }
}

static class Checker {
    static Dictionary<object, int> seen = new Dictionary<object, int>(new RefEq());

    static string Hex(byte[] b) { var sb = new StringBuilder(); foreach (var x in b) sb.Append(x.ToString("x2")); return sb.ToString(); }

    static void Dump(object o, StringBuilder sb) {
        if (o == null) { sb.Append("null"); return; }
        Type t = o.GetType();
        if (t.IsEnum) { sb.Append("e").Append(Convert.ToInt32(o)); return; }
        if (o is int) { sb.Append(((int)o).ToString()); return; }
        if (o is long) { sb.Append("l").Append(((long)o).ToString()); return; }
        if (o is bool) { sb.Append((bool)o ? "true" : "false"); return; }
        if (o is float) { sb.Append("f").Append(BitConverter.ToUInt32(BitConverter.GetBytes((float)o), 0).ToString("x8")); return; }
        if (o is double) { sb.Append("d").Append(BitConverter.DoubleToInt64Bits((double)o).ToString("x16")); return; }
        if (o is string) { sb.Append("s").Append(Hex(Encoding.UTF8.GetBytes((string)o))); return; }
        if (o is DateTime) { var d = (DateTime)o; sb.Append("t").Append(d.Ticks).Append(":").Append((int)d.Kind); return; }
        if (o is IDictionary) {
            sb.Append("{"); bool first = true;
            foreach (DictionaryEntry e in (IDictionary)o) { if (!first) sb.Append(","); first = false; Dump(e.Key, sb); sb.Append(":"); Dump(e.Value, sb); }
            sb.Append("}"); return;
        }
        if (o is IList) {
            sb.Append("["); bool first = true;
            foreach (object e in (IList)o) { if (!first) sb.Append(","); first = false; Dump(e, sb); }
            sb.Append("]"); return;
        }
        int n;
        if (seen.TryGetValue(o, out n)) { sb.Append("@").Append(n); return; }
        n = seen.Count + 1; seen[o] = n;
        sb.Append("#").Append(n).Append("(");
        var pass = o as PassRoot;
        if (pass != null) {
            // By name: Mono hands inline values to the constructor after the others.
            var order = new List<int>();
            for (int i = 0; i < pass.PassNames.Count; ++i) order.Add(i);
            order.Sort((a, b) => String.CompareOrdinal(pass.PassNames[a], pass.PassNames[b]));
            for (int k = 0; k < order.Count; ++k) {
                int i = order[k];
                if (k > 0) sb.Append(",");
                sb.Append(pass.PassNames[i]).Append("=");
                Dump(pass.PassValues[i], sb);
            }
            sb.Append(")");
            return;
        }
        var fields = new List<FieldInfo>(t.GetFields(BindingFlags.Public | BindingFlags.Instance));
        fields.Sort((a, b) => a.MetadataToken.CompareTo(b.MetadataToken));
        for (int i = 0; i < fields.Count; ++i) {
            if (i > 0) sb.Append(",");
            sb.Append(fields[i].Name).Append("=");
            Dump(fields[i].GetValue(o), sb);
        }
        sb.Append(")");
    }

    static int Main(string[] args) {
        try {
            if (args[0] == "roundtrip") {
                var f = new BinaryFormatter();
                object root;
                using (var s = File.OpenRead(args[1])) root = f.Deserialize(s);
                var sb = new StringBuilder(); Dump(root, sb);
                File.WriteAllText(args[2], sb.ToString());
                using (var s = File.Create(args[3])) f.Serialize(s, root);
                return 0;
            }
            if (args[0] == "des") {
                var des = new DESCryptoServiceProvider();
                byte[] key = Encoding.UTF8.GetBytes(args[1]);
                byte[] iv = new byte[8];
                for (int i = 0; i < 8; ++i) iv[i] = Convert.ToByte(args[2].Substring(2 * i, 2), 16);
                var lines = new StringBuilder();
                for (int i = 3; i < args.Length; ++i) {
                    var ms = new MemoryStream();
                    using (var cs = new CryptoStream(ms, des.CreateEncryptor(key, iv), CryptoStreamMode.Write)) {
                        byte[] p = Encoding.UTF8.GetBytes(args[i]); cs.Write(p, 0, p.Length);
                    }
                    lines.Append(Convert.ToBase64String(ms.ToArray())).Append("\n");
                }
                Console.Write(lines.ToString());
                return 0;
            }
        } catch (Exception e) { Console.Error.WriteLine(e.ToString()); return 2; }
        return 1;
    }
}
)CS";

// On POSIX this is a wait status, not the plain exit code, so callers only compare it with 0.
int Run(const std::string& cmd) { return std::system(cmd.c_str()); }

// The shell expands nothing inside single quotes. A quote in the text closes the string, adds an
// escaped quote and opens it again: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) {
        if (c == '\'')
            q += "'\\''";
        else
            q += c;
    }
    return q + "'";
}

}  // namespace

// On failure ok_ is not set and problem_ holds the reason, with the compiler's log if it was the
// compile that failed.
MonoPeer::MonoPeer(const std::filesystem::path& dir, const std::string& declarations) : dir_(dir) {
    if (Run("command -v mcs >/dev/null 2>&1 && command -v mono >/dev/null 2>&1") != 0) {
        problem_ = "mcs or mono is not installed";
        return;
    }
    // The declarations come after the checker's using lines and share them. The closing brace
    // follows directly, so declarations that end in a // comment need a final newline.
    std::string src = std::string(kChecker) + "\nnamespace Orvale {\n" + declarations + "}\n";
    engine::Paths::WriteFileAtomic(dir_ / "Checker.cs", src);
    // BinaryFormatter streams name the assembly of user types, and the output file name gives this
    // assembly its name, so changing it changes which streams can be read back. The cd comes first
    // so that the log lands in the folder too.
    std::string cmd = "cd " + Quote(dir_.string()) +
                      " && mcs -nologo -warn:0 -out:Assembly-CSharp.exe Checker.cs > mcs.log 2>&1";
    if (Run(cmd) != 0) {
        problem_ = "mcs failed: " + engine::Paths::ReadFile(dir_ / "mcs.log").value_or("");
        return;
    }
    ok_ = true;
}

// The checker writes the dump before it serializes again, so a failed run can still return a dump,
// with r.ok false and the exception text in r.log.
MonoPeer::Result MonoPeer::RoundTrip(const std::string& stream) {
    Result r;
    engine::Paths::WriteFileAtomic(dir_ / "in.bin", stream);
    // Results of an earlier call are removed so that a failed run cannot return them as its own.
    std::filesystem::remove(dir_ / "dump.txt");
    std::filesystem::remove(dir_ / "out.bin");
    std::string cmd = "cd " + Quote(dir_.string()) +
                      " && mono Assembly-CSharp.exe roundtrip in.bin dump.txt out.bin > mono.log 2>&1";
    r.ok = Run(cmd) == 0;
    r.log = engine::Paths::ReadFile(dir_ / "mono.log").value_or("");
    r.dump = engine::Paths::ReadFile(dir_ / "dump.txt").value_or("");
    r.rewritten = engine::Paths::ReadFile(dir_ / "out.bin").value_or("");
    return r;
}

// The key text must be 8 bytes in UTF-8, and ivHex 16 hex digits, two for each IV byte. Each text
// is one argument and comes back as one Base64 line, in the same order. The provider's default
// padding adds a block when the length is a multiple of 8: 8 bytes of text become 16 encrypted
// bytes, or 24 Base64 characters.
std::vector<std::string> MonoPeer::Encrypt(const std::string& keyText, const std::string& ivHex,
                                           const std::vector<std::string>& texts) {
    std::string cmd = "cd " + Quote(dir_.string()) + " && mono Assembly-CSharp.exe des " + Quote(keyText) +
                      " " + Quote(ivHex);
    for (auto& t : texts) cmd += " " + Quote(t);
    cmd += " > des.txt 2>&1";
    std::vector<std::string> out;
    // Error output goes to des.txt as well, so after a failure the file is not read and the result
    // is empty.
    if (Run(cmd) != 0) return out;
    std::istringstream in(engine::Paths::ReadFile(dir_ / "des.txt").value_or(""));
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

}  // namespace nrbftest
