// The data layer is no widget file.
QCoro::Task<Json> v() { return Agac::rpc(QStringLiteral("v"), Json::object()); }
