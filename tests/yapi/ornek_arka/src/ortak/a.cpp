// Listed and still calling.
QCoro::Task<Json> a() { return Agac::rpc(QStringLiteral("x"), Json::object()); }
