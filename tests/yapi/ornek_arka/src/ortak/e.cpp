// Reads a wire field through the settings cards' reader, without a line of the list.
QString e(const Json &j) { return ayar_ortak::metni(ayar_ortak::al(j, "ad")); }
