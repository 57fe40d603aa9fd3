// Two screens of the sample read the same procedure themselves.
void a() { Agac::rpc(QStringLiteral("ortak_okuma"), {}); }
void b() { Agac::rpc(tek ? QStringLiteral("tek_a") : QStringLiteral("tek_b"), {}); }
