// The helper itself writes money.
QString metin(double t) { return sayiTr(t, 2, 2) + QStringLiteral(" ₺"); }
