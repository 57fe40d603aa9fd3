// A screen hands the name to a helper of its own that calls it.
void c() { yap(QStringLiteral("sarili_yazma"), {}); }
