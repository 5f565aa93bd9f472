#include "menu/GoogleAuth.h"

namespace varnhold {

void GoogleAuth::OnSignIn(bool) {}

}  // namespace varnhold
