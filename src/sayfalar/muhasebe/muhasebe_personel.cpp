/*
 * Turns JSON records of a period into two widgets. Personel shows the staff table with earnings,
 * payments and remainders, the payment form, the payment list and a detailed history;
 * CalisanGecmisi shows the shifts of one section's employees. In both, an action changes a member
 * and then calls the drawing method that rebuilds the affected part. Personel's writes go through
 * the function it was given and share one flag, so that one runs at a time. Section names come
 * from a cache shared by the whole run and reach the table after its first drawing.
 */
#include "sayfalar/muhasebe/muhasebe_personel.h"

#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/isletme_ekleri.h"
#include "ortak/ogeler/rol.h"
#include "ortak/stok/stok_ogeleri.h"
#include "sayfalar/gecmis_hakedis.h"
#include "sayfalar/isletme_gecmis_mesai/kurye_dokumu.h"
#include "sayfalar/muhasebe/kisi_faturalari.h"
#include "sayfalar/muhasebe/muhasebe_ortak.h"
#include "sayfalar/muhasebe/muhasebe_sekmeleri.h"
#include "veri/mesai_plani.h"
#include "veri/vardiya_gecmisi.h"
#include "zemvar/deger.h"
#include "zemvar/paketler.h"

namespace muhasebe {

using json::uye;
using ogeler::Rol;

namespace {

// Plain text is forced, so names and notes from the data are shown literally and not read as
// markup. Without a parent the label must be put into a layout that adopts it.
QLabel *pYazi(const QString &m, Rol r = Rol::metin, const QString &olcu = {}, QWidget *ust = nullptr,
              Qt::Alignment hiza = Qt::AlignLeft) {
  auto *l = new QLabel(m, ust);
  l->setTextFormat(Qt::PlainText);
  l->setWordWrap(true);
  l->setAlignment(hiza | Qt::AlignVCenter);
  ogeler::rol(l, r, olcu);
  return l;
}

// Returns the frame and hands its inner layout back through `y`, which must not be null. The
// caller still has to place the frame in a layout.
QFrame *pKutu(QWidget *ust, QVBoxLayout **y) {
  auto *k = new QFrame(ust);
  kutu(k);
  auto *l = new QVBoxLayout(k);
  l->setContentsMargins(14, 12, 14, 12);
  l->setSpacing(4);
  *y = l;
  return k;
}

// Gives a part of the page a container of its own, so that it can be emptied and filled again
// without moving the parts around it.
QVBoxLayout *prsYer(QVBoxLayout *ana, QWidget *ust) {
  auto *w = new QWidget(ust);
  auto *y = new QVBoxLayout(w);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(8);
  ana->addWidget(w);
  return y;
}

// Searches nested widgets too and skips empty labels. A rich-text label gives its text with the
// tags, which callers remove where they need to. A null widget gives an empty list.
QStringList prsEtiketler(const QWidget *w) {
  QStringList l;
  if (!w) return l;
  for (const QLabel *e : w->findChildren<QLabel *>())
    if (!e->text().isEmpty()) l << e->text();
  return l;
}

Json prsVarsayilanAdlar() {
  Json a = Json::object();
  a["salon"] = "Salon";
  a["mutfak"] = "Mutfak";
  return a;
}

// The finished reads of each business's names, kept for the run.
QHash<QString, Json> &prsAdlar() {
  static QHash<QString, Json> m;
  return m;
}

// The names as the shift planner reads them (one read per business, shared
// while it runs; a failure gives null) laid over the defaults, then kept.
QCoro::Task<Json> prsAdlariGetir(QString kod) {
  if (const auto it = prsAdlar().constFind(kod); it != prsAdlar().constEnd()) co_return *it;
  Json a = prsVarsayilanAdlar();
  const Json c = co_await MesaiPlaniVerisi::bolumAdlari(kod);
  // Names from the answer replace the defaults of the same key; a null answer leaves "Salon" and
  // "Mutfak" as they are.
  if (c.is_object())
    for (auto it = c.begin(); it != c.end(); ++it) a[it.key()] = it.value();
  // Looked up again because another caller may have stored this business's names during the wait.
  // The first stored result wins, so both callers get the same names.
  if (const auto it = prsAdlar().constFind(kod); it != prsAdlar().constEnd()) co_return *it;
  prsAdlar().insert(kod, a);
  co_return a;
}

// A blank or missing name falls back to the default. `anahtar` must be "mutfak" or "salon", since
// no other key has a default.
QString prsAdi(const Json &adlar, const char *anahtar) {
  if (auto m = deger::doluYazi(uye(adlar, anahtar))) return *m;
  // The defaults object is a temporary that lives until the end of this statement, so the text is
  // copied out of it here.
  return json::qs(std::string(uye(prsVarsayilanAdlar(), anahtar).get<std::string>()));
}

// The fraction is cut off and not rounded: 7.9 minutes count as 7.
QString prsDk(double dk) { return deger::gercekMetni(std::trunc(dk)); }

QString prsPara(double tutar) { return para(tutar); }

// Blank input becomes JSON null, so an unfilled note or invoice number is not sent as an empty
// text.
Json prsMetinYaDaBos(const QString &metin) {
  const QString t = metin.trimmed();
  return t.isEmpty() ? Json() : Json(json::ss(t));
}

}  // namespace

QCoro::Task<Json> bolumAdlariOku(QString kod) { return prsAdlariGetir(std::move(kod)); }

// The next bolumAdlariOku asks again for every business, also for one whose failed read had left
// the defaults in the cache.
void bolumAdlariniUnut() { prsAdlar().clear(); }

// 125 gives "2 sa 5 dk", 120 gives "2 sa" and 45 gives "0 sa 45 dk". Less than a whole minute,
// such as 0.9, is cut to 0 and shown as a dash.
QString sure(double dakika) {
  const qint64 dk = static_cast<qint64>(std::trunc(dakika));
  if (dk == 0) return QStringLiteral("—");
  QString m = QString::number(dk / 60) + QStringLiteral(" sa");
  if (dk % 60 != 0) m += QLatin1Char(' ') + QString::number(dk % 60) + QStringLiteral(" dk");
  return m;
}

// Unlike sure, keeps both parts whatever their value: 120 gives "2 sa 0 dk" and 0 gives "0 sa 0
// dk".
QString gecmisSure(double dakika) {
  const qint64 dk = static_cast<qint64>(std::trunc(dakika));
  return QString::number(dk / 60) + QStringLiteral(" sa ") + QString::number(dk % 60) + QStringLiteral(" dk");
}

// Identifies a table row across redraws. The open payment form and the open invoice panel are
// remembered by this key and not by a pointer. `sifat` is part of it, so one person with two of
// them has two separate rows.
QString satirAnahtari(const Json &kisi) {
  return deger::yazi(uye(kisi, "tur")) + QLatin1Char('|') + deger::yazi(uye(kisi, "kisi")) +
         QLatin1Char('|') + deger::yazi(uye(kisi, "sifat"));
}

// Decides whether a person passes a filter; used for both the chip counts and the table rows, so
// the two agree. The courier filters look at "calisma", while "calisan" looks at "tur". "hepsi"
// and any unknown filter let everybody pass.
bool uyar(const QString &tur, const Json &kisi) {
  const QString c = json::metin(uye(kisi, "calisma"));
  if (tur == QLatin1String("sigortali"))
    return c == QLatin1String("sigortali") || c == QLatin1String("kendi");
  if (tur == QLatin1String("sabitEsnaf")) return c == QLatin1String("sabitEsnaf");
  if (tur == QLatin1String("gelen"))
    return c == QLatin1String("aracidan") || c == QLatin1String("paylasim") ||
           c == QLatin1String("araciKurum");
  if (tur == QLatin1String("calisan")) return json::metin(uye(kisi, "tur")) == QLatin1String("calisan");
  return true;
}

// The first text of a pair is the key that uyar compares, the second the chip's label. The order
// here is the order of the chips.
const QList<QPair<QString, QString>> &personelSuzgecleri() {
  static const QList<QPair<QString, QString>> l = {
      {QStringLiteral("hepsi"), QStringLiteral("Hepsi")},
      {QStringLiteral("sigortali"), QStringLiteral("Sigortalı kurye")},
      {QStringLiteral("sabitEsnaf"), QStringLiteral("Sabit esnaf kurye")},
      {QStringLiteral("gelen"), QStringLiteral("Başka firmadan gelen")},
      {QStringLiteral("calisan"), QStringLiteral("Çalışanlar")}};
  return l;
}

// For a courier, the label of the working kind, followed by the source's name if there is one. For
// others, the occupation and the section name, for example "Garson · Salon" with the default
// names.
QString gorevMetni(const Json &kisi, const Json &bolumAdlari) {
  if (json::metin(uye(kisi, "tur")) == QLatin1String("kurye")) {
    static const QHash<QString, QString> etiket = {
        {QStringLiteral("sigortali"), QStringLiteral("Sigortalı kurye")},
        {QStringLiteral("sabitEsnaf"), QStringLiteral("Sabit esnaf kurye")},
        {QStringLiteral("kendi"), QStringLiteral("Kurye")},
        {QStringLiteral("aracidan"), QStringLiteral("Aracıdan gelen kurye")},
        {QStringLiteral("paylasim"), QStringLiteral("Paylaşımla gelen kurye")},
        {QStringLiteral("araciKurum"), QStringLiteral("Aracı kurye")}};
    QString m = etiket.value(json::metin(uye(kisi, "calisma")));
    // An unknown or missing working kind still gets a label: "Kurye", or "Kurye (aracı)" when
    // `sifat` is "yan".
    if (m.isEmpty()) {
      m = QStringLiteral("Kurye");
      if (json::metin(uye(kisi, "sifat")) == QLatin1String("yan")) m += QStringLiteral(" (aracı)");
    }
    if (const Json &k = uye(kisi, "kaynakAd"); !k.is_null()) m += QStringLiteral(" · ") + deger::metinHali(k);
    return m;
  }
  // Any section other than "mutfak", a missing one included, is shown under the name of "salon".
  const bool mutfak = json::metin(uye(kisi, "bolum")) == QLatin1String("mutfak");
  return deger::yazi(uye(kisi, "meslek")) + QStringLiteral(" · ") +
         prsAdi(bolumAdlari, mutfak ? "mutfak" : "salon");
}

// Returns the identifier itself when the summary has no such person, so a payment to someone who
// is not listed still shows whom it went to.
QString kimAdi(const Json &ozet, const QString &tur, const QString &kisi) {
  for (const Json &p : json::liste(uye(ozet, "personel")))
    if (deger::yazi(uye(p, "tur")) == tur && deger::yazi(uye(p, "kisi")) == kisi)
      return deger::yazi(uye(p, "ad"));
  return kisi;
}

// A kind not named here reads as a plain payment. An invoice shows its number only if it has one.
QString odemeTuruMetni(const Json &odeme) {
  const QString t = json::metin(uye(odeme, "tur"));
  if (t == QLatin1String("tahsilat")) return QStringLiteral("tahsilat");
  if (t == QLatin1String("avans")) return QStringLiteral("avans");
  if (t == QLatin1String("fatura")) {
    const Json &b = uye(odeme, "belgeNo");
    return b.is_null() ? QStringLiteral("fatura") : QStringLiteral("fatura No ") + deger::metinHali(b);
  }
  return QStringLiteral("ödeme");
}

// ================================================================ section work history

CalisanGecmisi::CalisanGecmisi(QString kod, QString ilk, QString son, QString bolum, QWidget *ust)
    : QWidget(ust),
      kod_(std::move(kod)),
      ilk_(std::move(ilk)),
      son_(std::move(son)),
      bolum_(std::move(bolum)) {
  setObjectName(QStringLiteral("CalisanGecmisi"));
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  duzen_->setSpacing(8);
  // The first drawing shows the loading line, because liste_ has no value until oku stores one.
  ciz();
  bilesenler::arkada(oku(), this);
}

// Ends in one of two states, hata_ or liste_, and redraws. The parameters of the read are fixed
// for the widget's life; another period needs a new widget.
QCoro::Task<> CalisanGecmisi::oku() {
  QPointer<CalisanGecmisi> ben(this);
  Json c;
  try {
    c = co_await vardiya_gecmisi::oku(kod_, ilk_, son_, bolum_);
  } catch (...) {
    // Cuts everything up to and including the first "CALISAN:" marker, across line breaks too. "x:
    // CALISAN: Kayıt yok" becomes "Kayıt yok"; a message without the marker stays whole.
    static const QRegularExpression kod(QStringLiteral("^.*?CALISAN:\\s*"),
                                        QRegularExpression::DotMatchesEverythingOption);
    const QString m = paketler::hataMetni(std::current_exception()).remove(kod);
    if (!ben) co_return;
    hata_ = m;
    ciz();
    co_return;
  }
  if (!ben) co_return;
  QList<Json> l;
  // Entries that are not objects are dropped here, so the drawing can read members from each one.
  for (const Json &e : json::liste(c))
    if (e.is_object()) l << e;
  liste_ = std::move(l);
  ciz();
}

// Adds the kind to the filter or takes it out. An empty selection means no filter, so unticking
// the last kind shows everybody again.
void CalisanGecmisi::turSec(const QString &tur) {
  if (secili_.contains(tur))
    secili_.remove(tur);
  else
    secili_.insert(tur);
  ciz();
}

void CalisanGecmisi::ac(qint64 id) {
  // The same id again closes the row, another id replaces it, so at most one row is open.
  acik_ = acik_ == id ? std::nullopt : std::optional<qint64>(id);
  ciz();
}

// Rebuilds everything from the members: the error if there is one, else the loading line, else the
// list. Each way out emits cizildi, so a new early return has to emit it as well.
void CalisanGecmisi::ciz() {
  bilesenler::duzeniBosalt(duzen_);
  if (!hata_.isEmpty()) {
    auto *l = pYazi(hata_, Rol::hata, {}, this);
    l->setObjectName(QStringLiteral("hata"));
    duzen_->addWidget(l);
    Q_EMIT cizildi();
    return;
  }
  if (!liste_) {
    duzen_->addWidget(pYazi(QStringLiteral("Yükleniyor…"), Rol::ikincil, {}, this));
    Q_EMIT cizildi();
    return;
  }
  QStringList turler;
  for (const Json &e : *liste_) {
    const QString t = deger::yazi(uye(e, "tur"));
    if (!turler.contains(t)) turler << t;
  }
  // With a single kind there is nothing to filter, so the chips appear from two kinds on, in the
  // order of their first appearance.
  if (turler.size() >= 2) {
    auto *w = new QWidget(this);
    w->setObjectName(QStringLiteral("turler"));
    auto *akis = new ogeler::AkisDuzeni(w, 6);
    for (const QString &t : turler)
      akis->addWidget(new stok_ortak::HapDugme(
          t, secili_.contains(t), [this, t] { turSec(t); }, true, w));
    duzen_->addWidget(w);
  }
  // Pointers into liste_, which must therefore not change before this drawing ends.
  QList<const Json *> gosterilen;
  for (const Json &e : *liste_)
    if (secili_.isEmpty() || secili_.contains(deger::yazi(uye(e, "tur")))) gosterilen << &e;
  // Summed over the shown people, so these totals follow the chips, unlike the totals row of
  // Personel.
  double mesai = 0, dk = 0, hakedis = 0;
  for (const Json *e : gosterilen) {
    mesai += nd(uye(*e, "mesai"));
    dk += nd(uye(*e, "dk"));
    hakedis += nd(uye(*e, "hakedis"));
  }
  QVBoxLayout *ty = nullptr;
  auto *toplam = pKutu(this, &ty);
  auto *tl = new QLabel(toplam);
  tl->setObjectName(QStringLiteral("toplam"));
  tl->setTextFormat(Qt::RichText);
  tl->setWordWrap(true);
  // The texts are escaped before the tags are joined to them, so that data cannot add markup of
  // its own to the rich text.
  tl->setText((QString::number(gosterilen.size()) + QStringLiteral(" çalışan · ") +
               deger::gercekMetni(mesai) + QStringLiteral(" mesai · ") + gecmisSure(dk) +
               QStringLiteral(" · Hakediş toplamı "))
                  .toHtmlEscaped() +
              QStringLiteral("<b>") + para(hakedis).toHtmlEscaped() + QStringLiteral("</b>"));
  ogeler::rol(tl, Rol::metin);
  ty->addWidget(tl);
  duzen_->addWidget(toplam);
  if (gosterilen.isEmpty()) {
    duzen_->addWidget(pYazi(QStringLiteral("Bu aralıkta kayıt yok."), Rol::ikincil,
                            QStringLiteral("font-size:12px;"), this));
    Q_EMIT cizildi();
    return;
  }
  QVBoxLayout *ly = nullptr;
  auto *kart = pKutu(this, &ly);
  // Stretch factors for the seven cells given to tabloSatiri, in their order; the unfolding button
  // is added to the row's layout afterwards.
  const QList<int> esnek = {3, 2, 1, 1, 2, 1, 2};
  for (const Json *ep : gosterilen) {
    const Json &e = *ep;
    // An id that arrives as text is accepted too. It is the value acik_ is compared with, so the
    // open row is found again after a redraw.
    const qint64 id = json::tamSayi(uye(e, "id"), 0, json::Metinden::Evet);
    auto *ad = new QLabel;
    ad->setTextFormat(Qt::RichText);
    ad->setWordWrap(true);
    ad->setText(QStringLiteral("<b>") + deger::yazi(uye(e, "adSoyad")).toHtmlEscaped() +
                QStringLiteral("</b><small>  No ") + deger::yazi(uye(e, "no")).toHtmlEscaped() +
                QStringLiteral("</small>"));
    const double gec = nd(uye(e, "gec")), ek = nd(uye(e, "ekDk"));
    const QString gecM = gec > 0 ? deger::gercekMetni(gec) + QStringLiteral(" kez · ") +
                                       prsDk(nd(uye(e, "gecDk"))) + QStringLiteral(" dk")
                                 : QStringLiteral("-");
    const QString ekM = ek > 0 ? prsDk(ek) + QStringLiteral(" dk") : QStringLiteral("-");
    auto *sag = new QLabel;
    sag->setTextFormat(Qt::RichText);
    sag->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Any pay kind other than "saatlik" is labelled as monthly.
    const bool saatlik = json::metin(uye(e, "ucretTuru")) == QLatin1String("saatlik");
    sag->setText(
        QStringLiteral("<b>") + para(nd(uye(e, "hakedis"))).toHtmlEscaped() +
        QStringLiteral("</b><br><small>") +
        ((saatlik ? QStringLiteral("saatlik ") : QStringLiteral("aylık ")) + para(nd(uye(e, "ucret"))))
            .toHtmlEscaped() +
        QStringLiteral("</small>"));
    auto *satir =
        muhasebe::tabloSatiri({ad, pYazi(deger::yazi(uye(e, "tur"))), pYazi(deger::yazi(uye(e, "mesai"))),
                               pYazi(gecmisSure(nd(uye(e, "dk")))), pYazi(gecM), pYazi(ekM), sag},
                              esnek, kart);
    satir->setObjectName(QStringLiteral("calisanSatiri"));
    auto *tik = new QPushButton(satir);
    tik->setObjectName(QStringLiteral("ac"));
    tik->setFlat(true);
    tik->setText(acik_ == id ? QStringLiteral("▴") : QStringLiteral("▾"));
    ogeler::rol(tik, Rol::duz);
    connect(tik, &QPushButton::clicked, this, [this, id] { ac(id); });
    satir->layout()->addWidget(tik);
    ly->addWidget(satir);
    if (acik_ == id) {
      auto *ayr = new QFrame(kart);
      ayr->setObjectName(QStringLiteral("mesailer"));
      ogeler::rol(ayr, Rol::zemin);
      auto *ay = new QVBoxLayout(ayr);
      ay->setContentsMargins(10, 6, 10, 6);
      // The shifts come with the list that is already loaded, so opening a row needs no further
      // read.
      const Json &ms = json::liste(uye(e, "mesailer"));
      if (ms.empty()) ay->addWidget(pYazi(QStringLiteral("Mesai yok."), Rol::ikincil, {}, ayr));
      for (const Json &m : ms) {
        const QDateTime bas = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(nd(uye(m, "baslangic"))));
        QString t = bas.toString(QStringLiteral("dd.MM.yy HH:mm")) + QStringLiteral(" – ");
        // A null end means that the shift is still running. A finished one shows the time of its
        // end without the date, also when it ended on the next day.
        if (const Json &b = uye(m, "bitis"); b.is_null())
          t += QStringLiteral("sürüyor");
        else
          t += QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(nd(b))).toString(QStringLiteral("HH:mm"));
        t += QStringLiteral(" · ") + gecmisSure(nd(uye(m, "dk")));
        if (const double g = nd(uye(m, "gecDk")); g > 0)
          t += QStringLiteral(" · ") + prsDk(g) + QStringLiteral(" dk geç");
        if (const double x = nd(uye(m, "ekDk")); x > 0)
          t += QStringLiteral(" · ek ") + prsDk(x) + QStringLiteral(" dk");
        auto *l = pYazi(t, Rol::metin, QStringLiteral("font-size:12px;"), ayr);
        l->setObjectName(QStringLiteral("mesai"));
        ay->addWidget(l);
      }
      ly->addWidget(ayr);
    }
  }
  duzen_->addWidget(kart);
  Q_EMIT cizildi();
}

// Empty until a list has been drawn. The label holds rich text, so the tags are removed from the
// result.
QString CalisanGecmisi::toplamMetni() const {
  const auto *l = findChild<QLabel *>(QStringLiteral("toplam"));
  if (!l) return {};
  QString m = l->text();
  return m.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
}

QStringList CalisanGecmisi::satirMetinleri() const {
  QStringList l;
  for (const QWidget *s : findChildren<QWidget *>(QStringLiteral("calisanSatiri")))
    l << prsEtiketler(s).join(QStringLiteral(" | ")).remove(QRegularExpression(QStringLiteral("<[^>]*>")));
  return l;
}

// When the open row has no shifts, the frame's own text "Mesai yok." is returned; with no row open
// the list is empty.
QStringList CalisanGecmisi::mesaiMetinleri() const {
  QStringList l;
  for (const QLabel *m : findChildren<QLabel *>(QStringLiteral("mesai"))) l << m->text();
  if (l.isEmpty())
    if (const auto *f = findChild<QFrame *>(QStringLiteral("mesailer"))) l << prsEtiketler(f);
  return l;
}

// ================================================================ staff and earnings

Personel::Personel(Json ozet, Yap yap, QString kod, QString ilk, QString son, std::function<void()> oku,
                   QWidget *ust)
    : QWidget(ust),
      ozet_(std::move(ozet)),
      yap_(std::move(yap)),
      kod_(std::move(kod)),
      ilk_(std::move(ilk)),
      son_(std::move(son)),
      oku_(std::move(oku)),
      bolumAdlari_(prsVarsayilanAdlar()) {
  setObjectName(QStringLiteral("Personel"));
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(12);
  // The order of these calls is the order of the parts from top to bottom; later redraws fill the
  // containers and leave their places alone.
  ciplerYeri_ = prsYer(y, this);
  ilanYeri_ = prsYer(y, this);
  tabloYeri_ = prsYer(y, this);
  odemeYeri_ = prsYer(y, this);
  ayrintiYeri_ = prsYer(y, this);
  // Drawn at once with the default section names; adlariOku replaces them when the read has
  // finished.
  ciz();
  bilesenler::arkada(adlariOku(), this);
}

// Redraws only the table and the details, the two parts in which section names appear.
QCoro::Task<> Personel::adlariOku() {
  QPointer<Personel> ben(this);
  const Json a = co_await bolumAdlariOku(kod_);
  if (!ben) co_return;
  bolumAdlari_ = a;
  tabloyuCiz();
  ayrintiyiCiz();
}

// Redraws all five parts; the methods for a single part serve actions that touch nothing else. An
// open payment form is made anew too, and gets its texts back from the members.
void Personel::ciz() {
  // Chips with the counts of the whole period.
  bilesenler::duzeniBosalt(ciplerYeri_);
  const Json &kisiler = json::liste(uye(ozet_, "personel"));
  auto *cipler = new QWidget(this);
  cipler->setObjectName(QStringLiteral("suzgecler"));
  auto *akis = new ogeler::AkisDuzeni(cipler, 6);
  for (const auto &[anahtar, etiket] : personelSuzgecleri()) {
    int n = 0;
    // Counted over all people and not over the filtered ones, so the numbers stay the same when
    // another chip is chosen.
    for (const Json &k : kisiler) n += uyar(anahtar, k) ? 1 : 0;
    // A copy for the handler, which runs long after this loop.
    const QString a = anahtar;
    auto *h = new stok_ortak::HapDugme(
        etiket + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')'), suzgec_ == anahtar,
        [this, a] { suzgecSec(a); }, true, cipler);
    h->setObjectName(QStringLiteral("suzgec_") + anahtar);
    akis->addWidget(h);
  }
  ciplerYeri_->addWidget(cipler);

  // What the business owes bodies for listings, and what others owe it.
  bilesenler::duzeniBosalt(ilanYeri_);
  const Json &borc = json::liste(uye(ozet_, "ilanFirmalari"));
  const Json &gelir = json::liste(uye(ozet_, "ilanGelirleri"));
  // Listing debts and income belong to no person, so the card is left out under a filter and when
  // both lists are empty.
  if (suzgec_ == QLatin1String("hepsi") && (!borc.empty() || !gelir.empty())) {
    QVBoxLayout *iy = nullptr;
    auto *k = pKutu(this, &iy);
    k->setObjectName(QStringLiteral("ilanlar"));
    // Writes one list with its heading, or nothing when it is empty. An amount of 500 with 200
    // paid ends in "kalan" 300. The wording between the two amounts is passed in, since one list
    // is paid and the other collected.
    const auto satirlar = [&](const Json &l, const QString &baslik, const QString &arasi) {
      if (l.empty()) return;
      iy->addWidget(pYazi(baslik, Rol::metin, QStringLiteral("font-weight:bold;"), k));
      for (const Json &e : l) {
        const double tutar = nd(uye(e, "tutar")), odenen = nd(uye(e, "odenen"));
        auto *s = new QLabel(k);
        s->setTextFormat(Qt::RichText);
        s->setObjectName(QStringLiteral("ilanSatiri"));
        s->setText((json::metinMi(uye(e, "ad")).value_or(QStringLiteral("İşletme")) + QStringLiteral(" · ") +
                    deger::yazi(uye(e, "paket")) + QStringLiteral(" ilan · ") + prsPara(tutar) + arasi +
                    prsPara(odenen) + QStringLiteral(" · "))
                       .toHtmlEscaped() +
                   QStringLiteral("<b>") +
                   (QStringLiteral("kalan ") + prsPara(tutar - odenen)).toHtmlEscaped() +
                   QStringLiteral("</b>"));
        ogeler::rol(s, Rol::metin, QStringLiteral("font-size:12px;"));
        iy->addWidget(s);
      }
    };
    satirlar(borc, QStringLiteral("Paket ilanı · kurye yönetim kurumlarına"), QStringLiteral(" · ödenen "));
    satirlar(gelir, QStringLiteral("Paket ilanı gelirleri · işletmelerden"), QStringLiteral(" · tahsil "));
    ilanYeri_->addWidget(k);
  }
  tabloyuCiz();
  odemeleriCiz();
  ayrintiyiCiz();
}

// The pointer leads into ozet_ and holds only while that stays unchanged; do not keep it across a
// wait. Null when no row has the key.
const Json *Personel::kisiBul(const QString &anahtar) const {
  for (const Json &k : json::liste(uye(ozet_, "personel")))
    if (satirAnahtari(k) == anahtar) return &k;
  return nullptr;
}

// Builds the header, a row for each person who passes the filter, the open form or invoice panel
// under its row, and the totals. Everything is thrown away and made again, so open panels are
// known by the keys in acikOdeme_ and acikFatura_.
void Personel::tabloyuCiz() {
  bilesenler::duzeniBosalt(tabloYeri_);
  QVBoxLayout *ty = nullptr;
  auto *kart = pKutu(this, &ty);
  kart->setObjectName(QStringLiteral("kisiTablosu"));
  // Must match the ten column widths of the header below, or the cells no longer stand under their
  // titles.
  const QList<int> esnek = {3, 3, 1, 1, 1, 2, 2, 2, 2, 3};
  ty->addWidget(stok_ortak::tabloBasi({{QStringLiteral("Kişi"), 3, Qt::AlignLeft},
                                       {QStringLiteral("Görev"), 3, Qt::AlignLeft},
                                       {QStringLiteral("Mesai"), 1, Qt::AlignLeft},
                                       {QStringLiteral("Ek mesai"), 1, Qt::AlignLeft},
                                       {QStringLiteral("Paket"), 1, Qt::AlignLeft},
                                       {QStringLiteral("Hakediş"), 2, Qt::AlignRight},
                                       {QStringLiteral("Ödenen"), 2, Qt::AlignRight},
                                       {QStringLiteral("Elde nakit"), 2, Qt::AlignRight},
                                       {QStringLiteral("Kalan"), 2, Qt::AlignRight},
                                       {QString(), 3, Qt::AlignLeft}},
                                      kart));
  const Json &kisiler = json::liste(uye(ozet_, "personel"));
  if (kisiler.empty())
    ty->addWidget(pYazi(QStringLiteral("Bu dönemde personel kaydı yok."), Rol::ikincil, {}, kart));
  for (const Json &k : kisiler) {
    if (!uyar(suzgec_, k)) continue;
    const QString anahtar = satirAnahtari(k);
    const bool esnaf = json::dogruMu(k, "esnaf");
    // A null "hakedis" means that somebody else pays this person, which is different from earnings
    // of 0. Such a row has no remainder and no payment button, and names the payer in the earnings
    // cell.
    const Json &hj = uye(k, "hakedis");
    const bool hakedisVar = !hj.is_null();
    const double hakedis = nd(hj), odenen = nd(uye(k, "odenen")), nakit = nd(uye(k, "eldeNakit"));
    // Cash the person still holds counts as already received: 1000 earned, 300 paid and 200 in
    // hand leave 500. The result is negative when more was paid or kept than earned.
    const std::optional<double> kalan =
        hakedisVar ? std::optional<double>(hakedis - odenen - nakit) : std::nullopt;

    auto *kisiW = new QWidget;
    auto *kv = new QVBoxLayout(kisiW);
    kv->setContentsMargins(0, 0, 0, 0);
    kv->setSpacing(2);
    auto *adSatiri = new QHBoxLayout;
    adSatiri->setSpacing(4);
    adSatiri->addWidget(
        pYazi(deger::yazi(uye(k, "ad")), Rol::metin, QStringLiteral("font-weight:600;"), kisiW));
    if (esnaf) {
      auto *e = pYazi(QStringLiteral("E"), Rol::basariKutusu, QStringLiteral("font-size:11px;padding:0 4px;"),
                      kisiW);
      e->setObjectName(QStringLiteral("esnafRozeti"));
      e->setWordWrap(false);
      e->setToolTip(QStringLiteral("Esnaf (fatura keser)"));
      adSatiri->addWidget(e);
    }
    adSatiri->addStretch();
    kv->addLayout(adSatiri);
    // Compares the invoiced sum with the earnings: 600 of 1000 shows 400 as awaited, while 1000 or
    // more shows the tick.
    if (esnaf && hakedisVar) {
      const double fat = nd(uye(k, "faturalanan"));
      const bool tamam = fat >= hakedis;
      QString m = QStringLiteral("faturalanan ") + para(fat);
      m += fat < hakedis ? QStringLiteral(" · fatura bekleniyor ") + para(hakedis - fat)
                         : QStringLiteral(" ✓");
      auto *f = pYazi(m, tamam ? Rol::basari : Rol::uyari, QStringLiteral("font-size:11px;"), kisiW);
      f->setObjectName(QStringLiteral("faturaDurumu"));
      kv->addWidget(f);
    }
    QWidget *hakedisH = nullptr;
    if (hakedisVar) {
      hakedisH = pYazi(para(hakedis), Rol::metin, {}, nullptr, Qt::AlignRight);
    } else {
      const Json &ka = uye(k, "kaynakAd");
      hakedisH =
          pYazi(ka.is_null() ? QStringLiteral("aracı öder") : deger::metinHali(ka) + QStringLiteral(" öder"),
                Rol::ikincil, QStringLiteral("font-size:11px;"), nullptr, Qt::AlignRight);
    }
    // An amount of exactly 0 is shown as a dash, which keeps the columns quiet.
    const auto tireYaDa = [](double v) { return v == 0 ? QStringLiteral("—") : para(v); };
    auto *kalanH = pYazi(kalan ? para(*kalan) : QString(), kalan && *kalan > 0 ? Rol::uyari : Rol::metin,
                         QStringLiteral("font-weight:bold;"), nullptr, Qt::AlignRight);
    kalanH->setObjectName(QStringLiteral("kalan"));
    const double ek = nd(uye(k, "ekDk"));
    const Json &pk = uye(k, "paket");

    auto *eylem = new QWidget;
    auto *eh = new QHBoxLayout(eylem);
    eh->setContentsMargins(0, 0, 0, 0);
    eh->setSpacing(4);
    // Hidden while this row's form is open; the form has its own button for closing.
    if (hakedisVar && acikOdeme_ != anahtar) {
      auto *b = stok_ortak::kucukDugme(
          esnaf ? QStringLiteral("Ödeme / fatura") : QStringLiteral("Ödeme / avans"),
          [this, anahtar] { odemeAc(anahtar); }, false, std::nullopt, eylem);
      b->setObjectName(QStringLiteral("odeme"));
      eh->addWidget(b);
    }
    const double evrak = nd(uye(k, "evrak"));
    // Offered to those who issue invoices even without any document yet, and to others once at
    // least one exists. The same button closes the panel.
    if (esnaf || evrak > 0) {
      QString m = QStringLiteral("Faturalar");
      if (evrak > 0) m += QStringLiteral(" (") + deger::gercekMetni(evrak) + QLatin1Char(')');
      auto *b = stok_ortak::kucukDugme(
          m, [this, anahtar] { faturalar(anahtar); }, acikFatura_ == anahtar,
          acikFatura_ == anahtar ? std::optional<Rol>(Rol::morKutusu) : std::nullopt, eylem);
      b->setObjectName(QStringLiteral("faturalar"));
      eh->addWidget(b);
    }
    eh->addStretch();

    auto *satir = muhasebe::tabloSatiri(
        {kisiW, pYazi(gorevMetni(k, bolumAdlari_), Rol::orta, QStringLiteral("font-size:12px;")),
         pYazi(sure(nd(uye(k, "mesaiDk")))), pYazi(ek > 0 ? sure(ek) : QStringLiteral("—")),
         pYazi(pk.is_null() ? QStringLiteral("—") : deger::metinHali(pk)), hakedisH,
         pYazi(tireYaDa(odenen), Rol::metin, {}, nullptr, Qt::AlignRight),
         pYazi(tireYaDa(nakit), Rol::metin, {}, nullptr, Qt::AlignRight), kalanH, eylem},
        esnek, kart);
    satir->setObjectName(QStringLiteral("kisiSatiri"));
    // The key is stored on the row so that satirMetni and satirDugmesi can find it again.
    satir->setProperty("anahtar", anahtar);
    ty->addWidget(satir);
    if (acikOdeme_ == anahtar) ty->addWidget(odemeFormu(k, kart));
    if (acikFatura_ == anahtar) {
      auto *kf = new QFrame(kart);
      kf->setObjectName(QStringLiteral("faturaPaneli"));
      ogeler::rol(kf, Rol::morKutusu);
      auto *fv = new QVBoxLayout(kf);
      fv->setContentsMargins(8, 8, 8, 8);
      // The panel gets its own copy of the reload function, to be called after a change in the
      // invoices.
      const std::function<void()> degisti = oku_;
      auto *icerik = new KisiFaturalari(kod_, deger::yazi(uye(k, "tur")), deger::yazi(uye(k, "kisi")), true,
                                        degisti, kf);
      fv->addWidget(icerik);
      ty->addWidget(kf);
    }
  }
  // The totals of the whole period, whatever the filter.
  const double pt = nd(uye(ozet_, "personelToplam")), ot = nd(uye(ozet_, "odenenToplam"));
  const double nakit = nd(uye(uye(ozet_, "kuryeOdemeleri"), "eldeNakit"));
  // The first cell spans the first five columns, 3 + 3 + 1 + 1 + 1 = 9, so the sums stand under
  // earnings, paid, cash and remainder. The remainder follows the same rule as in the rows:
  // earnings less paid less cash.
  auto *toplam = muhasebe::tabloSatiri(
      {pYazi(QStringLiteral("Toplam"), Rol::metin, QStringLiteral("font-weight:bold;")),
       pYazi(para(pt), Rol::metin, QStringLiteral("font-weight:bold;"), nullptr, Qt::AlignRight),
       pYazi(para(ot), Rol::metin, QStringLiteral("font-weight:bold;"), nullptr, Qt::AlignRight),
       pYazi(para(nakit), Rol::metin, QStringLiteral("font-weight:bold;"), nullptr, Qt::AlignRight),
       pYazi(para(pt - ot - nakit), Rol::metin, QStringLiteral("font-weight:bold;"), nullptr, Qt::AlignRight),
       new QWidget},
      {9, 2, 2, 2, 2, 3}, kart);
  toplam->setObjectName(QStringLiteral("toplamSatiri"));
  ty->addWidget(toplam);
  tabloYeri_->addWidget(kart);
}

// Builds the form under a person's row. The table may be redrawn while somebody is typing, so the
// texts and the chosen kind live in members and the widgets are only filled from them.
QWidget *Personel::odemeFormu(const Json &kisi, QWidget *ust) {
  const bool esnaf = json::dogruMu(kisi, "esnaf");
  auto *w = new QWidget(ust);
  w->setObjectName(QStringLiteral("odemeFormu"));
  auto *akis = new ogeler::AkisDuzeni(w, 6);
  auto *tur = new QComboBox(w);
  tur->setObjectName(QStringLiteral("odemeTuru"));
  tur->addItem(QStringLiteral("Ödeme"), QStringLiteral("odeme"));
  tur->addItem(QStringLiteral("Avans"), QStringLiteral("avans"));
  if (esnaf) tur->addItem(QStringLiteral("Gelen fatura"), QStringLiteral("fatura"));
  // findData gives -1 for a kind that is not offered, such as "fatura" for a person who issues
  // none; the first entry is then taken. Set before the signal is connected, so that building the
  // form does not cause a redraw.
  tur->setCurrentIndex(std::max(0, tur->findData(odemeTuru_)));
  connect(tur, &QComboBox::currentIndexChanged, this, [this, tur](int i) {
    odemeTuru_ = tur->itemData(i).toString();
    // The invoice fields follow the kind; drawn anew after this slot.
    QMetaObject::invokeMethod(
        this, [this] { tabloyuCiz(); }, Qt::QueuedConnection);
  });
  akis->addWidget(tur);
  // `metin` must point to a member, because the handler writes through it long after this method
  // has returned.
  const auto alan = [&](const QString &ad, const QString &ipucu, QString *metin, int gen) {
    auto *a = new QLineEdit(w);
    a->setObjectName(ad);
    d(a, ipucu);
    a->setFixedWidth(gen);
    a->setText(*metin);
    // Connected after setText, so filling the field does not write back.
    connect(a, &QLineEdit::textChanged, this, [metin](const QString &m) { *metin = m; });
    akis->addWidget(a);
    return a;
  };
  if (odemeTuru_ == QLatin1String("fatura")) {
    alan(QStringLiteral("belge"), QStringLiteral("Fatura no"), &belgeMetni_, 110);
    alan(QStringLiteral("kdv"), QStringLiteral("KDV"), &kdvMetni_, 80);
  }
  auto *tutar = alan(QStringLiteral("tutar"), QStringLiteral("TL"), &tutarMetni_, 100);
  alan(QStringLiteral("not"), QStringLiteral("Not"), &notMetni_, 160);
  auto *kaydetB = new QPushButton(QStringLiteral("Kaydet"), w);
  kaydetB->setObjectName(QStringLiteral("kaydet"));
  // A form drawn while a write is running starts disabled; yaziyorAyarla enables it afterwards.
  kaydetB->setEnabled(!yaziyor_);
  ogeler::rol(kaydetB, Rol::birincil);
  connect(kaydetB, &QPushButton::clicked, this, [this] { bilesenler::arkada(kaydet(), this); });
  akis->addWidget(kaydetB);
  auto *kapat = new QToolButton(w);
  kapat->setObjectName(QStringLiteral("vazgec"));
  kapat->setText(QStringLiteral("✕"));
  kapat->setToolTip(QStringLiteral("Vazgeç"));
  ogeler::rol(kapat, Rol::duz);
  connect(kapat, &QToolButton::clicked, this, [this] { odemeKapat(); });
  akis->addWidget(kapat);
  // The focus is set from the event loop, when the form has been placed in the table. With the
  // field as context, the call is dropped if a redraw deletes the field first.
  QMetaObject::invokeMethod(
      tutar, [tutar] { tutar->setFocus(); }, Qt::QueuedConnection);
  return w;
}

// Without payments the part stays empty. The heading carries the number of payments even while the
// section is folded.
void Personel::odemeleriCiz() {
  bilesenler::duzeniBosalt(odemeYeri_);
  const Json &odemeler = json::liste(uye(ozet_, "odemeler"));
  if (odemeler.empty()) return;
  QVBoxLayout *oy = nullptr;
  auto *k = pKutu(this, &oy);
  k->setObjectName(QStringLiteral("odemeler"));
  auto *bas = new QPushButton((odemelerAcik_ ? QStringLiteral("▾ ") : QStringLiteral("▸ ")) +
                                  QStringLiteral("Bu dönemdeki ödemeler (") +
                                  QString::number(odemeler.size()) + QLatin1Char(')'),
                              k);
  bas->setObjectName(QStringLiteral("odemelerBasligi"));
  ogeler::rol(bas, Rol::duz, QStringLiteral("font-weight:bold;text-align:left;"));
  connect(bas, &QPushButton::clicked, this, [this] { odemeleriAc(!odemelerAcik_); });
  oy->addWidget(bas);
  // The lines are made only when the section is unfolded.
  if (odemelerAcik_) {
    const Json &alacaklar = json::liste(uye(ozet_, "alacaklar"));
    for (const Json &o : odemeler) {
      QString kim;
      const QString kisi = deger::yazi(uye(o, "kisi"));
      // For a collection "kisi" holds a business and not a person, so its name is looked up among
      // the receivables; without a match the identifier is shown.
      if (json::metin(uye(o, "tur")) == QLatin1String("tahsilat")) {
        kim = kisi;
        for (const Json &a : alacaklar)
          if (deger::yazi(uye(a, "firma")) == kisi) {
            kim = deger::yazi(uye(a, "ad"));
            break;
          }
      } else {
        kim = kimAdi(ozet_, deger::yazi(uye(o, "kisiTur")), kisi);
      }
      auto *sil = new QPushButton(QStringLiteral("sil"));
      sil->setObjectName(QStringLiteral("sil"));
      sil->setEnabled(!yaziyor_);
      ogeler::rol(sil, Rol::tehlikeCizgi, QStringLiteral("font-size:12px;padding:2px 8px;"));
      // The payment is captured by value, so the handler does not depend on the list it was drawn
      // from.
      connect(sil, &QPushButton::clicked, this, [this, o] { bilesenler::arkada(odemeSil(o), this); });
      const Json &n = uye(o, "notu");
      auto *s = muhasebe::tabloSatiri(
          {pYazi(trTarih(json::metin(uye(o, "tarih"))), Rol::ikincil),
           pYazi(kim, Rol::metin, QStringLiteral("font-weight:bold;")), pYazi(odemeTuruMetni(o)),
           pYazi(para(nd(uye(o, "tutar"))), Rol::metin, {}, nullptr, Qt::AlignRight),
           pYazi(n.is_null() ? QString() : QStringLiteral("  ") + deger::metinHali(n), Rol::ikincil), sil},
          {1, 2, 1, 1, 2, 0}, k);
      s->setObjectName(QStringLiteral("odemeSatiri"));
      oy->addWidget(s);
    }
  }
  odemeYeri_->addWidget(k);
}

// Redraws the section chips and the history below them. Creating a history starts its own read,
// which is why one that still fits is carried over the redraw.
void Personel::ayrintiyiCiz() {
  // The open history stays (and does not read again) while its key stays.
  const QString anahtar = !ayrinti_ ? QString()
                          : *ayrinti_ == QLatin1String("kurye")
                              ? QStringLiteral("hg") + ilk_ + son_
                              : QStringLiteral("cg") + *ayrinti_ + ilk_ + son_;
  QPointer<QWidget> eski = ayrintiGovde_;
  if (eski && eski->property("anahtar").toString() == anahtar) {
    // Taken out of the layout before duzeniBosalt empties it, so that the kept history is not
    // cleared away with the chips.
    ayrintiYeri_->removeWidget(eski);
  } else {
    eski = nullptr;
  }
  bilesenler::duzeniBosalt(ayrintiYeri_);
  auto *cipler = new QWidget(this);
  cipler->setObjectName(QStringLiteral("ayrintilar"));
  auto *akis = new ogeler::AkisDuzeni(cipler, 6);
  akis->addWidget(pYazi(QStringLiteral("Ayrıntılı döküm:"), Rol::metin, {}, cipler));
  QList<QPair<QString, QString>> bolumler = {{QStringLiteral("kurye"), QStringLiteral("Kuryeler")}};
  // The kitchen and dining room histories are offered only when the employees section is switched
  // on for the business.
  if (isletme_ekleri::bolumAcik(QStringLiteral("calisanlar"))) {
    bolumler << qMakePair(QStringLiteral("mutfak"), prsAdi(bolumAdlari_, "mutfak"));
    bolumler << qMakePair(QStringLiteral("salon"), prsAdi(bolumAdlari_, "salon"));
  }
  for (const auto &[b, etiket] : bolumler) {
    const QString bb = b;
    auto *h = new stok_ortak::HapDugme(
        etiket, ayrinti_ == b, [this, bb] { ayrintiSec(bb); }, true, cipler);
    h->setObjectName(QStringLiteral("ayrinti_") + b);
    akis->addWidget(h);
  }
  ayrintiYeri_->addWidget(cipler);
  // The kept history goes back below the new chips; otherwise one is made for the chosen section,
  // or none when nothing is chosen.
  if (eski) {
    ayrintiGovde_ = eski;
  } else if (ayrinti_ == QLatin1String("kurye")) {
    auto *g = new HakedisGecmisi(kod_, ilk_, son_, this);
    g->setObjectName(QStringLiteral("Kuryeler"));
    ayrintiGovde_ = g;
  } else if (ayrinti_) {
    ayrintiGovde_ = new CalisanGecmisi(kod_, ilk_, son_, *ayrinti_, this);
  } else {
    ayrintiGovde_ = nullptr;
  }
  if (ayrintiGovde_) {
    ayrintiGovde_->setProperty("anahtar", anahtar);
    ayrintiYeri_->addWidget(ayrintiGovde_);
  }
}

void Personel::suzgecSec(const QString &tur) {
  suzgec_ = tur;
  ciz();
}

// Opens the form with fresh fields. Since one key is stored, opening it for another person closes
// the former form and drops what was typed there.
void Personel::odemeAc(const QString &anahtar) {
  const Json *k = kisiBul(anahtar);
  if (!k) return;
  acikOdeme_ = anahtar;
  odemeTuru_ = QStringLiteral("odeme");
  const Json &hj = uye(*k, "hakedis");
  const double kalan = nd(hj) - nd(uye(*k, "odenen")) - nd(uye(*k, "eldeNakit"));
  // The suggestion starts from the remainder in the table: 1000 earned, 300 paid and 200 in hand
  // pass 500 on. Without earnings the field stays blank.
  tutarMetni_ = hj.is_null() ? QString() : odemeOnerisi(kalan);
  notMetni_.clear();
  belgeMetni_.clear();
  kdvMetni_.clear();
  tabloyuCiz();
}

void Personel::odemeKapat() {
  acikOdeme_.reset();
  tabloyuCiz();
}

void Personel::faturalar(const QString &anahtar) {
  // A second press on the same person closes the panel; another person's panel replaces it.
  acikFatura_ = acikFatura_ == anahtar ? std::nullopt : std::optional<QString>(anahtar);
  tabloyuCiz();
}

void Personel::ayrintiSec(const QString &bolum) {
  // Choosing the open section again closes it, and ayrintiyiCiz then leaves the place below the
  // chips empty.
  ayrinti_ = ayrinti_ == bolum ? std::nullopt : std::optional<QString>(bolum);
  ayrintiyiCiz();
}

void Personel::odemeleriAc(bool acik) {
  odemelerAcik_ = acik;
  odemeleriCiz();
}

// Switches the existing buttons instead of redrawing, so the form keeps its focus and caret during
// a write. Buttons made later read yaziyor_ themselves.
void Personel::yaziyorAyarla(bool y) {
  yaziyor_ = y;
  for (QPushButton *b : findChildren<QPushButton *>(QStringLiteral("kaydet"))) b->setEnabled(!y);
  for (QPushButton *b : findChildren<QPushButton *>(QStringLiteral("sil"))) b->setEnabled(!y);
}

// Sends the open form as one record. Without an open form, a known person or a readable amount it
// ends silently and sends nothing.
QCoro::Task<> Personel::kaydet() {
  if (yaziyor_ || !acikOdeme_) co_return;
  const Json *k = kisiBul(*acikOdeme_);
  if (!k) co_return;
  const auto tutar = yazilanTutar(tutarMetni_);
  if (!tutar) co_return;
  // The tax is optional: text that cannot be read as an amount is sent as null and does not stop
  // the saving.
  const auto kdv = yazilanTutar(kdvMetni_);
  Json a = Json::object();
  a["id"] = nullptr;
  a["tur"] = json::ss(odemeTuru_);
  a["kategori"] = nullptr;
  a["tutar"] = *tutar;
  a["tarih"] = nullptr;
  // Values are copied out of the summary before the wait; `k` is not used after it, because the
  // summary may have changed by then.
  a["kisi_tur"] = uye(*k, "tur");
  a["kisi"] = uye(*k, "kisi");
  a["notu"] = prsMetinYaDaBos(notMetni_);
  a["cari"] = nullptr;
  a["belge_no"] = prsMetinYaDaBos(belgeMetni_);
  a["kdv"] = kdv ? Json(*kdv) : Json();
  QPointer<Personel> ben(this);
  yaziyorAyarla(true);
  // A local copy keeps the function alive in the coroutine, even if the widget is deleted while
  // the call runs.
  const Yap yap = yap_;
  const bool tamam = co_await yap(QStringLiteral("muhasebe_kaydi"), std::move(a));
  if (!ben) co_return;
  yaziyorAyarla(false);
  // After a failure the form stays open with its texts, so that the entry can be tried again.
  if (tamam) odemeKapat();
}

// Takes the payment by value, so it stays valid while the question is open and the list is
// redrawn.
QCoro::Task<> Personel::odemeSil(Json odeme) {
  if (yaziyor_) co_return;
  QPointer<Personel> ben(this);
  const bool evet = co_await bilesenler::onayIste(this, QStringLiteral("Ödeme kaydı silinsin mi?"),
                                                  QStringLiteral("Sil"), true);
  // Checked again after the question: the widget may be gone, or another write may have started in
  // the meantime.
  if (!ben || !evet || yaziyor_) co_return;
  Json a = Json::object();
  a["id"] = uye(odeme, "id");
  yaziyorAyarla(true);
  const Yap yap = yap_;
  (void)co_await yap(QStringLiteral("muhasebe_kaydi_sil"), std::move(a));
  if (!ben) co_return;
  yaziyorAyarla(false);
}

// These find the form's widgets by object name and return null while no form is open.
QLineEdit *Personel::alan(const QString &ad) const { return findChild<QLineEdit *>(ad); }
QComboBox *Personel::turSecimi() const { return findChild<QComboBox *>(QStringLiteral("odemeTuru")); }
QPushButton *Personel::dugme(const QString &ad) const { return findChild<QPushButton *>(ad); }

QStringList Personel::satirAnahtarlari() const {
  QStringList l;
  for (const QWidget *s : findChildren<QWidget *>(QStringLiteral("kisiSatiri")))
    l << s->property("anahtar").toString();
  return l;
}

QStringList Personel::satirMetni(const QString &anahtar) const {
  for (const QWidget *s : findChildren<QWidget *>(QStringLiteral("kisiSatiri")))
    if (s->property("anahtar").toString() == anahtar) return prsEtiketler(s);
  return {};
}

// Searches inside the one row, since buttons of the same name stand in other rows as well. Null
// when the row is filtered out or has no such button.
QPushButton *Personel::satirDugmesi(const QString &anahtar, const QString &ad) const {
  for (const QWidget *s : findChildren<QWidget *>(QStringLiteral("kisiSatiri")))
    if (s->property("anahtar").toString() == anahtar) return s->findChild<QPushButton *>(ad);
  return nullptr;
}

QStringList Personel::toplamMetinleri() const {
  return prsEtiketler(findChild<QWidget *>(QStringLiteral("toplamSatiri")));
}

QStringList Personel::odemeMetinleri() const {
  QStringList l;
  for (const QWidget *s : findChildren<QWidget *>(QStringLiteral("odemeSatiri")))
    l << prsEtiketler(s).join(QStringLiteral(" | "));
  return l;
}

// Picks the filter and section chips by their name prefixes, so that other pill buttons inside an
// open panel are left out.
QStringList Personel::cipMetinleri() const {
  QStringList l;
  for (const stok_ortak::HapDugme *h : findChildren<stok_ortak::HapDugme *>())
    if (h->objectName().startsWith(QLatin1String("suzgec_")) ||
        h->objectName().startsWith(QLatin1String("ayrinti_")))
      l << h->text();
  return l;
}

QStringList Personel::ilanMetinleri() const {
  QStringList l;
  for (const QLabel *s : findChildren<QLabel *>(QStringLiteral("ilanSatiri")))
    l << s->text().remove(QRegularExpression(QStringLiteral("<[^>]*>")));
  return l;
}

}  // namespace muhasebe
