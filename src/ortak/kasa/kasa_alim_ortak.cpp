/*
 * Holds what the purchase forms share: the redraw, the rules for labels and kinds, and the name
 * box with its suggestions. ciz queues a single hemenCiz, which takes the kept widgets out of the
 * old content, lets kur build a new one and swaps the two. The label functions work on plain
 * texts, and the forms compare their answers to decide whether the main key acts. AdKutusu waits
 * for a pause in typing, searches, and hands a picked suggestion to its owner through secildi_.
 */
#include "ortak/kasa/kasa_alim_ortak.h"

#include <QApplication>
#include <QDialog>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>
#include <QVBoxLayout>

#include "ortak/kasa/kasa_ortak.h"
#include "ortak/kasa/kasa_tuslari.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ogeler/zengin_yazi.h"
#include "tema/tema.h"
#include "veri/isletme_kayitlari.h"

namespace kasa_alim {
namespace detail {

// ---------------------------------------------------------------- redraw

YenidenCizilen::YenidenCizilen(QWidget *ust) : QWidget(ust) {
  dis_ = new QVBoxLayout(this);
  dis_->setContentsMargins(0, 0, 0, 0);
}

CizilenParca::CizilenParca(const QString &ad, std::function<void(QVBoxLayout *)> doldur, QWidget *sahip)
    : QWidget(sahip), sahip_(sahip), doldur_(std::move(doldur)) {
  setObjectName(ad);
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  duzen_->setSpacing(0);
  hide();
}

// Empties and refills this part alone, so it can change without a new drawing of its owner.
void CizilenParca::ciz() {
  bilesenler::duzeniBosalt(duzen_);
  if (doldur_) doldur_(duzen_);
  // At once, not after the layout's queued show (as hemenCiz shows its content).
  for (int i = 0; i < duzen_->count(); ++i)
    if (QWidget *w = duzen_->itemAt(i)->widget(); w && !w->testAttribute(Qt::WA_WState_ExplicitShowHide))
      w->show();
  // Shown where a drawing placed it; left out of one, it waits hidden under
  // its component.
  setVisible(dolu() && parentWidget() != sahip_);
}

bool CizilenParca::dolu() const { return duzen_->count() > 0; }

void YenidenCizilen::ciz() {
  // Several calls before the timer fires lead to one redraw. The delay also lets a key's action
  // finish before the content holding that key is replaced.
  if (bekliyor_) return;
  bekliyor_ = true;
  // Tied to this, so the timer does nothing once the widget is gone. If hemenCiz was called
  // directly in the meantime, the flag is already cleared and the queued drawing is dropped.
  QTimer::singleShot(0, this, [this] {
    if (bekliyor_) hemenCiz();
  });
}

void YenidenCizilen::hemenCiz() {
  bekliyor_ = false;
  // Read before anything is hidden, because hiding a widget takes its focus away.
  QWidget *odak = QApplication::focusWidget();
  // The kept fields leave the old content before it goes.
  for (const auto &k : kalicilar_)
    if (k) {
      // Back under this component, or they would be deleted together with the old content.
      k->hide();
      k->setParent(this);
    }
  auto *yeni = new QWidget(this);
  auto *l = new QVBoxLayout(yeni);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(8);
  // kur puts the kept widgets it wants into the new layout, which makes the new content their
  // parent.
  kur(l);
  bilesenler::cikarSonraSil(icerik_);
  icerik_ = yeni;
  dis_->addWidget(yeni);
  yeni->show();  // at once, not after the layout's queued show
  for (const auto &k : kalicilar_) {
    // A parent that is still this means that kur left the widget out, so it stays hidden.
    if (!k || k->parentWidget() == this) continue;
    if (auto *p = qobject_cast<CizilenParca *>(k.data()))
      p->ciz();
    else
      k->show();
  }
  // Gives the cursor back to a kept field, so a redraw does not interrupt typing. A field left out
  // of this drawing is hidden and gets no focus.
  for (const auto &k : kalicilar_)
    if (k && k == odak && k->isVisible()) k->setFocus();
}

// ---------------------------------------------------------------- pieces

void dek(QWidget *alan, const QString &ipucu, int boyut) {
  if (auto *s = qobject_cast<QLineEdit *>(alan)) s->setPlaceholderText(ipucu);
  if (auto *t = qobject_cast<QTextEdit *>(alan)) t->setPlaceholderText(ipucu);
  ogeler::rol(alan, ogeler::Rol::yuzeyKoyuAlan,
              QStringLiteral("border-radius:10px;padding:8px 10px;font-size:%1px;").arg(boyut));
}

QWidget *tamamKutusu(const QString &mesaj, const QList<QWidget *> &ek) {
  auto *w = new QWidget;
  auto *l = new QVBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(10);
  auto *kutu = new QLabel(QStringLiteral("✓ ") + mesaj);
  kutu->setObjectName(QStringLiteral("tamamMetni"));
  kutu->setWordWrap(true);
  ogeler::rol(kutu, ogeler::Rol::basariKutusu,
              QStringLiteral("border-radius:10px;padding:14px;font-size:16px;font-weight:600;"));
  l->addWidget(kutu);
  for (QWidget *e : ek) l->addWidget(e);
  auto *tamam = new KasaTusu(QStringLiteral("Tamam"), {}, tema::renk(tema::Rol::marka),
                             tema::renk(tema::Rol::markaUstu), 48, 16);
  // The dialog is looked up at the press, since the box has no window around it while it is being
  // built.
  QPointer<QWidget> kok(w);
  tamam->eylemAyarla([kok] {
    if (!kok) return;
    if (auto *d = qobject_cast<QDialog *>(kok->window())) d->accept();
  });
  l->addWidget(tamam);
  return w;
}

const QList<AlimTuru> &alimTurleri() {
  static const QList<AlimTuru> t = {{QStringLiteral("iade"), QStringLiteral("İade")},
                                    {QStringLiteral("hizmet"), QStringLiteral("Hizmet")},
                                    {QStringLiteral("kargo"), QStringLiteral("Kargo")},
                                    {QStringLiteral("depozito"), QStringLiteral("Depozito")}};
  return t;
}

// "kargo" gives "Kargo"; an unknown key falls back to "İade", the same kind seciliTur ends with.
QString turEtiketi(const QString &anahtar) {
  for (const AlimTuru &t : alimTurleri())
    if (t.anahtar == anahtar) return t.etiket;
  return QStringLiteral("İade");
}

// Without an "alim" array in the profile all kinds are offered. With one it works as a filter: the
// order stays that of alimTurleri and unknown entries drop out, so ["depozito", "x", "iade"] gives
// iade, depozito. An empty array gives an empty list.
QList<AlimTuru> sunulanTurler(const Json &profil) {
  const Json *liste = nullptr;
  if (profil.is_object() && profil.contains("alim") && profil["alim"].is_array()) liste = &profil["alim"];
  if (!liste) return alimTurleri();
  QStringList anahtarlar;
  for (const Json &e : *liste)
    anahtarlar << (e.is_string() ? QString::fromStdString(e.get<std::string>())
                                 : QString::fromStdString(e.dump()));
  QList<AlimTuru> sonuc;
  for (const AlimTuru &t : alimTurleri())
    if (anahtarlar.contains(t.anahtar)) sonuc << t;
  return sonuc;
}

// Looks for the exact business type first, then for the "raf" entry if the type is a shelf one,
// then takes the general text. "iade" for "restoran" gives "yanlış gelen 1 içecek"; a kind missing
// from the table uses the "iade" row.
QString ornek(const std::optional<QString> &isletmeTuru, const QString &tur) {
  struct Satir {
    const char *tur;
    const char *genel;
    QList<QPair<QString, QString>> turlere;
  };
  static const QList<Satir> tablo = {
      {"iade",
       "değişecek 1 ürün",
       {{QStringLiteral("restoran"), QStringLiteral("yanlış gelen 1 içecek")},
        {QStringLiteral("raf"), QStringLiteral("bozuk çıkan 1 ürün")},
        {QStringLiteral("hizmet"), QStringLiteral("düzeltilecek 1 ceket")}}},
      {"hizmet",
       "2 pantolon paça, bozuk ayakkabı",
       {{QStringLiteral("hirdavat"), QStringLiteral("bozuk matkap")}}},
      {"depozito",
       "3 boş damacana",
       {{QStringLiteral("su_tup"), QStringLiteral("3 boş damacana, 1 boş tüp")}}},
      {"kargo", "1 koli, 2 zarf", {}},
  };
  const Satir *satir = &tablo[0];
  for (const Satir &s : tablo)
    if (tur == QLatin1String(s.tur)) satir = &s;
  auto bul = [satir](const QString &k) -> std::optional<QString> {
    for (const auto &p : satir->turlere)
      if (p.first == k) return p.second;
    return std::nullopt;
  };
  if (isletmeTuru) {
    if (auto o = bul(*isletmeTuru)) return *o;
  }
  if (kasa_ortak::rafProfiliMi(isletmeTuru.value_or(QString()))) {
    if (auto o = bul(QStringLiteral("raf"))) return *o;
  }
  return QString::fromUtf8(satir->genel);
}

// A fixed kind beats the user's choice, and that beats the first offered kind; with nothing
// offered it is "iade".
QString seciliTur(const std::optional<QString> &sabit, const QString &secilen,
                  const QList<AlimTuru> &sunulan) {
  if (sabit) return *sabit;
  if (!secilen.isEmpty()) return secilen;
  if (!sunulan.isEmpty()) return sunulan.first().anahtar;
  return QStringLiteral("iade");
}

// Names the first thing still missing, address before goods. "Ev 1" has four characters and still
// asks for the address. KuryeAlimi::tusuAyarla compares the last text, so change both together.
QString kuryeTusEtiketi(const QString &adres, const QString &urun) {
  if (adres.trimmed().size() < 5) return QStringLiteral("Adresi yazın");
  if (urun.trimmed().isEmpty()) return QStringLiteral("Alınacak ürünü yazın");
  return QStringLiteral("Kurye göndersin");
}

// The address is asked for only when our own courier has to go there. FirmadanAlim::tusuAyarla
// compares both final texts.
QString firmaTusEtiketi(const QString &ad, const QString &liste, const QString &adres,
                        const QString &getiren) {
  const bool biz = getiren == QLatin1String("biz");
  if (ad.trimmed().isEmpty()) return QStringLiteral("Firma adını yazın");
  if (liste.trimmed().isEmpty()) return QStringLiteral("Alınacakları yazın");
  if (biz && adres.trimmed().size() < 5) return QStringLiteral("Firmanın adresini yazın");
  return biz ? QStringLiteral("Siparişi ver, kurye alsın") : QStringLiteral("Siparişi gönder");
}

// Keeps the digits and turns a leading 0 into the country code: "0555 12" becomes "9055512", while
// "+90 555" becomes "90555". A text without digits gives an empty number.
QString whatsappNumarasi(const QString &telefon) {
  QString r;
  for (const QChar c : telefon)
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) r += c;
  if (r.startsWith(QLatin1Char('0'))) r = QStringLiteral("90") + r.mid(1);
  return r;
}

// The text is percent-encoded so that a sign such as & does not cut it short: "su & un" becomes
// "su%20%26%20un".
QUrl whatsappAdresi(const QString &numara, const QString &metin) {
  return QUrl(QStringLiteral("https://wa.me/") + numara + QStringLiteral("?text=") +
                  QString::fromLatin1(QUrl::toPercentEncoding(metin)),
              QUrl::StrictMode);
}

// Drops the code and all that stands before it: "x ALIM: Firma yok" gives "Firma yok". A text
// without the code comes back unchanged.
QString alimKodunuAt(const QString &metin) {
  const int i = metin.indexOf(QLatin1String("ALIM:"));
  if (i < 0) return metin;
  int j = i + 5;
  while (j < metin.size() && metin.at(j).isSpace()) ++j;
  return metin.mid(j);
}

// ---------------------------------------------------------------- name box

AdKutusu::AdKutusu(QString firmaKodu, const QString &ipucu, QLineEdit *alan,
                   std::function<void(const kasa_kayitlari::AlimOnerisi &)> secildi,
                   std::function<void(const QString &)> degisti, bool firma, QWidget *ust)
    : QWidget(ust),
      firmaKodu_(std::move(firmaKodu)),
      alan_(alan),
      secildi_(std::move(secildi)),
      degisti_(std::move(degisti)),
      firma_(firma) {
  auto *l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(4);
  dek(alan, ipucu, 18);
  l->addWidget(alan);
  liste_ = new QWidget(this);
  liste_->setObjectName(QStringLiteral("oneriler"));
  // listeyiCiz fetches this layout with a static_cast, so it must exist and stay a QVBoxLayout.
  new QVBoxLayout(liste_);
  liste_->hide();
  l->addWidget(liste_);
  zamanlayici_.setSingleShot(true);
  zamanlayici_.setInterval(200);
  // textEdited reports the user's typing but not setText, so filling the field from a picked
  // suggestion starts no new search.
  connect(alan, &QLineEdit::textEdited, this, &AdKutusu::yazildi);
  connect(&zamanlayici_, &QTimer::timeout, this, [this] {
    if (alan_) ara(alan_->text().trimmed());
  });
}

AdKutusu::~AdKutusu() { zamanlayici_.stop(); }

// The owner hears of an edit at once, while the search waits until 200 ms have passed without
// another one. An emptied field closes the list without a search.
void AdKutusu::yazildi(const QString &metin) {
  if (degisti_) degisti_(metin);
  zamanlayici_.stop();
  if (metin.trimmed().isEmpty()) {
    eslesenler_.clear();
    listeyiCiz();
    return;
  }
  zamanlayici_.start();
}

// metin is taken by value because it is compared again after the wait.
QCoro::Task<> AdKutusu::ara(QString metin) {
  QPointer<AdKutusu> ben(this);
  QList<kasa_kayitlari::AlimOnerisi> cevap;
  try {
    cevap = co_await kasa_kayitlari::alimOnerileri(firmaKodu_, metin, 5, firma_);
  } catch (...) {
    // A failed search gives no suggestions.
    cevap.clear();
  }
  // Drops an answer that came too late: if "Al" was searched and the field now reads "Ali", these
  // matches no longer fit.
  if (!ben || !alan_ || alan_->text().trimmed() != metin) co_return;
  eslesenler_ = std::move(cevap);
  acik_ = true;
  listeyiCiz();
}

void AdKutusu::listeyiCiz() {
  auto *l = static_cast<QVBoxLayout *>(liste_->layout());
  bilesenler::duzeniBosalt(l);
  const bool goster = acik_ && alan_ && !alan_->text().trimmed().isEmpty() && !eslesenler_.isEmpty();
  liste_->setVisible(goster);
  if (!goster) return;
  ogeler::rol(liste_, ogeler::Rol::kart, QStringLiteral("#oneriler{border-radius:8px;}"));
  // A new shadow for each drawing does not pile up, as setGraphicsEffect deletes the one set
  // before.
  auto *golge = new QGraphicsDropShadowEffect(liste_);
  golge->setBlurRadius(12);
  golge->setOffset(0, 2);
  golge->setColor(tema::renk(tema::Rol::golge, 40));
  liste_->setGraphicsEffect(golge);
  for (const kasa_kayitlari::AlimOnerisi &m : eslesenler_) {
    QString ad = m.ad.value_or(QString());
    if (ad.isEmpty()) ad = QStringLiteral("Adsız");
    // The row is rich text, so names, phones, addresses and notes are escaped; a "<" in one would
    // otherwise be read as markup.
    QString satir =
        QStringLiteral("<b>%1</b> ").arg(ad.toHtmlEscaped()) + ogeler::parca(m.telefon.toHtmlEscaped());
    if (m.bagli)
      satir += QStringLiteral(" ") +
               ogeler::parca(QStringLiteral(" · sistemde"), ogeler::Vurgu::marka, {}, "small");
    const QString adres = m.adres.value_or(QString());
    const QString &notu = m.notu;
    if (!adres.isEmpty())
      satir +=
          QStringLiteral("<br>") + ogeler::parca(adres.toHtmlEscaped(), ogeler::Vurgu::ikincil, {}, "small");
    // Both values go into one arg call, so a "%1" typed in a note is not taken for a placeholder.
    if (!notu.isEmpty())
      satir += QStringLiteral("<br><small style='color:%1'>📝 %2</small>")
                   .arg(tema::css(tema::Rol::uyariKoyu), notu.toHtmlEscaped());
    auto *b = new QPushButton(liste_);
    b->setObjectName(QStringLiteral("oneri"));
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    auto *e = new QLabel(satir, b);
    e->setTextFormat(Qt::RichText);
    auto *bl = new QVBoxLayout(b);
    bl->setContentsMargins(8, 6, 8, 6);
    bl->addWidget(e);
    // A button's own size hint does not count the label in its layout; the 12 stands for the
    // margins of 6 above and below.
    b->setMinimumHeight(e->sizeHint().height() + 12);
    b->setAccessibleName(ad);
    // A copy, because a later search may replace eslesenler_ while this button still exists.
    const kasa_kayitlari::AlimOnerisi secilen = m;
    connect(b, &QPushButton::clicked, this, [this, secilen] {
      acik_ = false;
      auto s = secildi_;
      // Queued so that the list is not rebuilt inside the click of one of its own buttons. acik_
      // is already false, so the rebuilt list stays hidden until another search answers.
      QTimer::singleShot(0, this, [this] { listeyiCiz(); });
      if (s) s(secilen);
    });
    l->addWidget(b);
  }
}

}  // namespace detail
}  // namespace kasa_alim
