// A large list's text parsed in parts beside each other. The stored kitchen
// movements (5,000 records) and the backend's large list answers (the stock
// list's 113 kB) took 6 to 9 ms in one piece; cut between their records,
// their parts parse side by side.
#pragma once
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/json.h"

namespace json {

// The list of `metin` parsed in up to `enCok` parts of at least `enAzParca`
// bytes each, cut between its records: the parts go to the global thread
// pool and the calling thread parses too, taking any part no worker has
// started yet, so it never waits on a busy pool; then the parts are put
// together in order. Nothing when the text is too small for two parts, is
// no list, has anything after its closing bracket or a part does not parse:
// the caller parses it whole then. Any thread.
std::optional<Json> parcaliAyristir(std::string_view metin, std::size_t enAzParca, std::size_t enCok = 4);

namespace detail {
// Where `metin` can be cut into `parca` parts between its records: the
// offset just after the opening bracket, of up to `parca` - 1 commas between
// records at about equal shares, and of the closing bracket; nothing when
// the text is no list or has anything after it.
std::vector<std::size_t> kesimYerleri(std::string_view metin, std::size_t parca);
}  // namespace detail

}  // namespace json
