// A template with the sign, filled with a number.
QString eski(double t) { return QStringLiteral("%1 TL").arg(t); }
// A stored value shown as received goes through the helper too.
QString ham(const QString &s) { return para::ham(s, para::Birim::Tl); }
