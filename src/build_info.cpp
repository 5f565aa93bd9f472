// Keeps each library non-empty while its folders are still filling up.
namespace varnhold::build_info {
const char* Version() { return VARNHOLD_VERSION; }
}  // namespace varnhold::build_info
