// A screen that writes its own money text, one that calls the helper and a
// label that only names the unit.
QString kendi(double t) { return QString::number(t, 'f', 2) + QStringLiteral(" ₺"); }
QString kendiTl(double t) { return trSayi(t, 0, 2) + QStringLiteral(" TL"); }
QString yardimci(double t) { return para::metin(t); }
QString etiket() { return QStringLiteral("Tutar (₺)"); }
// QString::number(t) + " ₺" in a comment is not read.
QString adet(int n) { return QString::number(n) + QStringLiteral(" TLK"); }
