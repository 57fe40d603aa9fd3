// Reads a wire field through a using-declaration, without a line of the list.
using json::uye;
QString d(const Json &j) { return json::metin(uye(j, "ad")); }
