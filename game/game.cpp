// The game library's anchor: keeps the library non-empty while its folders fill in.
namespace vanto::game {
int library_anchor = 0;
}
