// Reads a wire field without a line of the list.
QString b(const Json &j) { return json::metin(json::uye(j, "ad")); }
