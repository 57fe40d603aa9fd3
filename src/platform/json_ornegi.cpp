// The one compiled copy of Json's member functions (declared extern in
// json.h). The stand-in compiles this file as well.
#include "platform/json.h"

template class nlohmann::basic_json<nlohmann::ordered_map>;
