// The backend file of its home names the backend.
QCoro::Task<Json> oku() { return Agac::rpc(QStringLiteral("ev"), Json::object()); }
