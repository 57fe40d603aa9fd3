void d() { Agac::rpc(QStringLiteral("sarili_yazma"), {}); }
// "sarili_yazma" in a comment is no call.
