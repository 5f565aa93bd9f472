#pragma once
// The program's version text, fixed at build time.
namespace varnhold::build_info {
const char* Version();
}
