// Awaits the remote procedure ortak_okuma with arg and drops its answer.
void b() { co_await Agac::rpc(QStringLiteral("ortak_okuma"), arg); }
