// The data layer may call it too.
void c() { Agac::rpc(QStringLiteral("ortak_okuma"), {}); }
void d() { Agac::rpc(QStringLiteral("tek_a"), {}); }
