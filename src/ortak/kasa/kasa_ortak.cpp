#include "ortak/kasa/kasa_ortak.h"

#include <QList>
#include <QRegularExpression>
#include <cmath>

#include "veri/isletme_profili.h"
#include "zemvar/deger.h"
#include "zemvar/metin.h"

namespace kasa_ortak {

QString sayiTr(double sayi, int enAz, int enCok) {
  if (!std::isfinite(sayi)) sayi = 0;
  enCok = std::clamp(enCok, 0, 12);
  enAz = std::clamp(enAz, 0, enCok);
  const bool eksi = sayi < 0;
  const QString sabit = QString::number(std::fabs(sayi), 'f', enCok);
  const qsizetype nokta = sabit.indexOf(QLatin1Char('.'));
  QString tam = nokta < 0 ? sabit : sabit.left(nokta);
  QString ondalik = nokta < 0 ? QString() : sabit.mid(nokta + 1);
  while (ondalik.size() > enAz && ondalik.endsWith(QLatin1Char('0'))) ondalik.chop(1);
  QString gruplu;
  for (qsizetype i = 0; i < tam.size(); ++i) {
    if (i > 0 && (tam.size() - i) % 3 == 0) gruplu += QLatin1Char('.');
    gruplu += tam[i];
  }
  QString sonuc = ondalik.isEmpty() ? gruplu : gruplu + QLatin1Char(',') + ondalik;
  static const QRegularExpression sifirDisi(QStringLiteral("[1-9]"));
  if (eksi && sonuc.contains(sifirDisi)) sonuc.prepend(QLatin1Char('-'));
  return sonuc;
}

QString tl2(double sayi) { return sayiTr(sayi, 2, 2) + QStringLiteral(" ₺"); }
QString tlYazi(double sayi) { return sayiTr(sayi, 0, 2) + QStringLiteral(" TL"); }
QString trKucuk(const QString &s) { return metin::kucukTr(s); }
QString trBuyuk(const QString &s) { return metin::buyukTr(s); }
bool rafProfiliMi(const QString &profil) { return isletme_profili::rafProfiliMi(profil); }

namespace {

struct Simge {
  QRegularExpression desen;
  QString simge;
};

// Compiled once, on first use; the order decides.
const QList<Simge> &simgeler() {
  static const QList<Simge> liste = [] {
    const std::pair<const char *, const char *> kurallar[] = {
        {"yağı|yağ\\s|yağ$|yagi|zeytinyağ", "🫒"},
        {"pirinç|pirinc|mercimek|nohut|fasulye|\\bun\\b|şeker|seker", "🌾"},
        {"iskender", "🍖"},
        {"dürüm|durum|wrap", "🌯"},
        {"döner|doner", "🥙"},
        {"tavuk|kanat", "🍗"},
        {"menü|menu", "🍱"},
        {"patates|cips", "🍟"},
        {"pilav|bulgur", "🍚"},
        {"ayran|süt\\b|sut\\b", "🥛"},
        {"kola|gazoz|soda|şalgam|salgam|meyve suyu|içecek|icecek", "🥤"},
        {"künefe|kunefe|baklava|kadayıf", "🍯"},
        {"sütlaç|sutlac|muhallebi|puding", "🍮"},
        {"pizza", "🍕"},
        {"burger|hamburger", "🍔"},
        {"kebap|kebab|adana|urfa|şiş\\b|köfte|kofte", "🍢"},
        {"salata", "🥗"},
        {"çorba|corba", "🍲"},
        {"pide|lahmacun", "🫓"},
        {"tatlı|tatli|pasta|kek\\b", "🍰"},
        {"kahve", "☕"},
        {"çay\\b|cay\\b", "🍵"},
        {"makarna|spagetti", "🍝"},
        {"balık|balik|hamsi|levrek", "🐟"},
        {"ekmek|simit|poğaça|pogaca|börek|borek|fırın|firin", "🥖"},
        {"peynir", "🧀"},
        {"yumurta", "🥚"},
        {"meyve|elma|muz|portakal|üzüm|uzum", "🍎"},
        {"sebze|domates|biber|salatalık|patlıcan", "🥕"},
        {"damacana|\\bsu\\b|^su ", "💧"},
        {"deterjan|sabun|şampuan|sampuan|temizlik|çamaşır suyu", "🧴"},
        {"kağıt|kagit|peçete|pecete|havlu", "🧻"},
        {"bebek|bez\\b", "🍼"},
        {"ilaç|ilac|vitamin|eczane", "💊"},
        {"çiçek|cicek|buket", "💐"},
        {"tüp|tup|gaz\\b", "🔥"},
        {"vida|çivi|civi|cıvata|civata|somun|dübel|dubel", "🔩"},
        {"matkap|tornavida|pense|anahtar takım|alet|hırdavat|hirdavat", "🔧"},
        {"boya|fırça|firca|rulo", "🎨"},
        {"kablo|priz|ampul|elektrik|sigorta", "💡"},
        {"boru|musluk|tesisat|vana", "🚰"},
        {"çimento|cimento|alçı|alci|tuğla|tugla", "🧱"},
        {"elbise|ceket|pantolon|gömlek|gomlek|takım|takim|etek|terzi|paça|paca|dikiş|dikis", "👔"},
        {"ayakkabı|ayakkabi|bot\\b", "👞"},
        {"kuru temiz|ütü|utu|yıkama|yikama|halı|hali|perde", "🧺"},
        {"tamir|onarım|onarim|servis|bakım|bakim", "🛠️"},
        {"\\bet\\b|porsiyon|biftek|kuzu", "🥩"},
        {"kargo|koli|paket|gönderi|gonderi", "📦"},
    };
    QList<Simge> l;
    for (const auto &[desen, simge] : kurallar) {
      QRegularExpression r(QString::fromUtf8(desen), QRegularExpression::CaseInsensitiveOption |
                                                        QRegularExpression::UseUnicodePropertiesOption);
      r.optimize();
      l.append({r, QString::fromUtf8(simge)});
    }
    return l;
  }();
  return liste;
}

}  // namespace

QString urunSimgesi(const QString &ad, const QString &grup) {
  for (const QString *m : {&ad, &grup})
    for (const Simge &s : simgeler())
      if (s.desen.match(*m).hasMatch()) return s.simge;
  return QStringLiteral("🛍️");
}

}  // namespace kasa_ortak

namespace kasa_ekrani {

double sayiOku(const Json &deger) {
  if (const auto d = json::gercekMi(deger)) return *d;
  if (deger.is_number()) return 0;  // not finite
  bool tamam = false;
  const double d = deger::metinHali(deger).trimmed().toDouble(&tamam);
  return tamam && std::isfinite(d) ? d : 0;
}

}  // namespace kasa_ekrani
