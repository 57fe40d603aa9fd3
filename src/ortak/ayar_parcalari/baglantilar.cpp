/*
 * Builds the settings card that lists a business's outside connections and the form that opens
 * under a row. BaglantilarKarti reads the list and the profile separately, filters and renames the
 * entries in listelenen and redraws itself after each change; the one open row holds a
 * BaglantiAyrinti, which saves, tests and removes its connection. A new list from the form goes
 * back through the degisti callback to the card, which then updates or deletes that same form. For
 * this reason the coroutines hold a QPointer to their widget and check it after each wait before
 * touching members. Text fields live outside the redrawn body, so typed input survives a redraw.
 */
#include "ortak/ayar_parcalari/baglantilar.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "ortak/ayar_parcalari/ebelge.h"
#include "ortak/ogeler/ayar_ortak.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "tema/tema.h"
#include "veri/baglanti_ayarlari.h"
#include "veri/isletme_profili.h"
#include "zemvar/metin.h"
#include "zemvar/paketler.h"

using ayar_ortak::cizgi;
using ayar_ortak::sonuclar;
using ayar_ortak::temizle;
using ayar_ortak::yazi;
using baglanti_ayarlari::Baglanti;
using baglanti_ayarlari::FormAlani;

namespace {

// Names shown in place of the record's own; a kind without an entry here keeps the name from its
// record, which is what lets listelenen rename a kind.
const QMap<QString, QString> &_adlar() {
  static const QMap<QString, QString> m{
      {"paket_api", "Kasa / POS programı"},  {"webhook", "Dış sisteme bildirim"},
      {"fis_yazici", "Fiş yazıcısı"},        {"whatsapp", "Mesaj hattı (müşteri mesajları siparişe döner)"},
      {"paytr", "Online ödeme (sanal POS)"}, {"twilio", "Telefon hattı (yapay zekâ telefonu açar)"},
  };
  return m;
}

const QMap<QString, QString> &_aciklamalar() {
  static const QMap<QString, QString> m{
      {"paket_api", "Kasa programınızdaki paket siparişleri kendiliğinden havuza düşer."},
      {"webhook", "Paket durumu değişince kendi sisteminize bildirim gider."},
      {"fis_yazici", "Siparişte 58 / 80 mm fiş basılır (bu bilgisayardaki yazıcıdan)."},
      {"whatsapp",
       "Müşterinin işletme numaranıza yazdığı sipariş kendiliğinden Siparişler'e düşer; yapay zekâ ürünlere "
       "çevirir."},
      {"paytr",
       "Site sepetinde müşteri kartla öder; ödeme onaylanınca sipariş düşer. Para doğrudan sizin hesabınıza "
       "geçer."},
      {"twilio",
       "Arama gelince Siparişler'deki telefon düğmesi çalar; yapay zekâ karşılar, siparişi ve adresi alır."},
  };
  return m;
}

// Kinds offered per profile kind; a profile kind not here offers every kind.
std::optional<QStringList> _profilTurleri(const QString &profil) {
  // The wide list is the middle one plus trendyol, yemeksepeti, getir and migros.
  static const QStringList genis{"paket_api", "webhook", "fis_yazici",  "whatsapp",
                                 "paytr",     "twilio",  "trendyol",    "yemeksepeti",
                                 "getir",     "migros",  "dis_uygulama"};
  static const QStringList orta{"paket_api", "webhook", "fis_yazici",  "whatsapp",
                                "paytr",     "twilio",  "dis_uygulama"};
  if (profil == "restoran" || profil == "market" || profil == "cicekci") return genis;
  if (QStringList{"eczane", "su_tup", "toptanci", "uretici", "hirdavat", "hizmet"}.contains(profil))
    return orta;
  // The remaining profiles narrow the middle list: nakliye loses fis_yazici, kiralama also
  // paket_api, and kurye_firma also paytr.
  if (profil == "nakliye")
    return QStringList{"paket_api", "webhook", "whatsapp", "paytr", "twilio", "dis_uygulama"};
  if (profil == "kiralama") return QStringList{"webhook", "whatsapp", "paytr", "twilio", "dis_uygulama"};
  if (profil == "kurye_firma") return QStringList{"webhook", "whatsapp", "twilio", "dis_uygulama"};
  // None means "no filter", unlike an empty list, which would hide every kind.
  return std::nullopt;
}

// A row that opens and closes: a press released over it runs its action.
class DokunulanSatir : public QWidget {
 public:
  std::function<void()> dokun;
  using QWidget::QWidget;

 protected:
  void mouseReleaseEvent(QMouseEvent *e) override {
    // A press that is dragged off the row before the release does nothing, as with a button.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && dokun) {
      // The action may redraw the card and remove this row together with its dokun member, so a
      // local copy is run and no member is used afterwards.
      auto d = dokun;
      d();
    }
  }
};

QLabel *_gri(const QString &metin, QWidget *ust) { return yazi(metin, ust, ogeler::Rol::ikincil, {}); }
QLabel *_kirmizi(const QString &metin, QWidget *ust) { return yazi(metin, ust, ogeler::Rol::hata, {}); }

}  // namespace

namespace isletme_ekleri {

QString _baglantiAdi(const QString &tur, const QString &ad) {
  auto it = _adlar().find(tur);
  return it != _adlar().end() ? *it : ad;
}

QString _baglantiAciklamasi(const QString &tur, const QString &aciklama) {
  auto it = _aciklamalar().find(tur);
  return it != _aciklamalar().end() ? *it : aciklama;
}

Rozet _durumRozetiBilgisi(const QString &d) {
  if (d == "bagli") return {QStringLiteral("Bağlı"), ogeler::Rol::basariRozeti};
  if (d == "bekliyor") return {QStringLiteral("Kurulumda"), ogeler::Rol::uyariRozeti};
  if (d == "hatali") return {QStringLiteral("Hatalı"), ogeler::Rol::hataRozeti};
  if (d == "kurulmadi") return {QStringLiteral("Kurulmadı"), ogeler::Rol::griRozet};
  if (d == "cihazda") return {QStringLiteral("Bu cihazda"), ogeler::Rol::griRozet};
  // An unknown state is shown as it came, in grey, rather than hidden.
  return {d, ogeler::Rol::griRozet};
}

QLabel *_durumRozeti(const QString &durum, QWidget *ust) {
  const Rozet r = _durumRozetiBilgisi(durum);
  auto *l = new QLabel(r.etiket, ust);
  l->setObjectName(QStringLiteral("rozet"));
  // Plain text keeps a state that came through unchanged from being read as markup.
  l->setTextFormat(Qt::PlainText);
  ogeler::rol(l, r.rol, QStringLiteral("border-radius:8px;padding:1px 8px;font-size:11px;"));
  return l;
}

QString _tarihSaatMs(qint64 ms) {
  // Zero and negative stamps stand for "no time" and give an empty text instead of a date in 1970.
  if (ms <= 0) return {};
  return tema::tarihMetni(ms) + QLatin1Char(' ') + tema::saatMetni(ms);
}

QWidget *_acilirSatir(bool acik, const QString &baslik, const QString &durum, std::function<void()> dokun,
                      QWidget *ust, const QString &ek) {
  auto *s = new DokunulanSatir(ust);
  // The action is kept in the row itself; the arrow and the badge are plain labels, and the whole
  // row is the click target.
  s->dokun = std::move(dokun);
  s->setCursor(Qt::PointingHandCursor);
  auto *y = new QHBoxLayout(s);
  y->setContentsMargins(0, 8, 0, 8);
  auto *b = new QLabel(baslik, s);
  b->setObjectName(QStringLiteral("baslik"));
  b->setTextFormat(Qt::PlainText);
  renk::stilVer(b, QStringLiteral("font-weight:500;"));
  y->addWidget(b);
  // The extra note takes up no place in the row when its text is empty.
  if (!ek.isEmpty()) {
    auto *e = new QLabel(ek, s);
    e->setObjectName(QStringLiteral("ek"));
    ogeler::rol(e, ogeler::Rol::uyariParlak, QStringLiteral("font-size:11px;"));
    y->addWidget(e);
  }
  y->addStretch();
  y->addWidget(_durumRozeti(durum, s));
  auto *o = new QLabel(acik ? QStringLiteral("▴") : QStringLiteral("▾"), s);
  o->setObjectName(QStringLiteral("ok"));
  y->addWidget(o);
  return s;
}

QPushButton *_dolu(const QString &metin, QWidget *ust) {
  auto *b = new QPushButton(metin, ust);
  ogeler::rol(b, ogeler::Rol::birincil, QStringLiteral("QPushButton{border-radius:4px;padding:4px 12px;}"));
  return b;
}

QPushButton *_cerceveli(const QString &metin, QWidget *ust) {
  auto *b = new QPushButton(metin, ust);
  ogeler::rol(b, ogeler::Rol::cizgili, QStringLiteral("QPushButton{border-radius:4px;padding:4px 12px;}"));
  return b;
}

QPushButton *_altiCizili(QWidget *ust) {
  auto *b = new QPushButton(QStringLiteral("Bağlantıyı kaldır"), ust);
  b->setFlat(true);
  ogeler::rol(b, ogeler::Rol::tehlikeBaglanti);
  return b;
}

QPushButton *_kopyaDugmesi(QWidget *ust) {
  auto *b = new QPushButton(QStringLiteral("kopyala"), ust);
  b->setFlat(true);
  ogeler::rol(b, ogeler::Rol::altiCiziliBaglanti);
  return b;
}

QHBoxLayout *_formDugmeleri(const FormDugmeleri &d, QWidget *ust) {
  // The layout has no parent yet; the caller must add it to one. The buttons belong to ust from
  // the start.
  auto *satir = new QHBoxLayout;
  auto *kaydet = _dolu(QStringLiteral("Kaydet"), ust);
  kaydet->setObjectName(QStringLiteral("kaydet"));
  kaydet->setEnabled(!d.mesgul);
  // With ust as the context object, the connection ends when the form's body is destroyed, even if
  // the callback refers to the form.
  QObject::connect(kaydet, &QPushButton::clicked, ust, d.kaydet);
  satir->addWidget(kaydet);
  // Testing and removing make sense only for a connection that has been set up; otherwise a
  // stretch keeps the save button at the left.
  if (d.kurulu) {
    if (d.deneVar) {
      auto *dene = _cerceveli(QStringLiteral("Bağlantıyı dene"), ust);
      dene->setObjectName(QStringLiteral("dene"));
      // The test button needs both: no operation running and the caller's own permission in
      // deneAcik, with deneIpucu as its tooltip.
      dene->setEnabled(!d.mesgul && d.deneAcik);
      dene->setToolTip(d.deneIpucu);
      QObject::connect(dene, &QPushButton::clicked, ust, d.dene);
      satir->addWidget(dene);
    }
    satir->addStretch();
    auto *kaldir = _altiCizili(ust);
    kaldir->setObjectName(QStringLiteral("kaldir"));
    QObject::connect(kaldir, &QPushButton::clicked, ust, d.kaldir);
    satir->addWidget(kaldir);
  } else {
    satir->addStretch();
  }
  return satir;
}

QCoro::Task<DenemeSonucu> _baglantiyiDene(QCoro::Task<std::optional<baglanti_ayarlari::Deneme>> deneme,
                                          bool numarali, QString basariSonu) {
  DenemeSonucu s;
  try {
    // The request was already created by the caller; only its outcome is awaited here, so its
    // failure surfaces inside this try.
    const auto c = co_await std::move(deneme);
    // Thrown only to reach the handler below, so an answer of the wrong shape reads the same as a
    // failed request.
    if (!c) throw std::runtime_error("cevap bir harita değil");
    if (c->bagli) {
      s.basari = QStringLiteral("Bağlandı");
      // The parts add up in this order: with number 42, name "Deneme" and the ending "." the text
      // is "Bağlandı: 42 (Deneme).".
      if (numarali && c->numara) s.basari += QStringLiteral(": ") + *c->numara;
      if (c->ad) s.basari += QStringLiteral(" (") + *c->ad + QStringLiteral(")");
      s.basari += basariSonu;
    } else {
      // The service was reached but refused: its own reason is shown if it gave one.
      s.hata = c->hata.value_or(QStringLiteral("Bağlanamadı."));
    }
  } catch (...) {
    // Reported on the card as "Denenemedi".
    s = {QString(), QStringLiteral("Denenemedi; biraz sonra tekrar deneyin.")};
  }
  co_return s;
}

}  // namespace isletme_ekleri

using namespace isletme_ekleri;

std::optional<PlatformOzeti::Ozet> PlatformOzeti::olustur(const Baglanti &k) {
  // A record without any trace of polling, orders, errors or waiting notices gets no summary line
  // at all.
  if (!k.sonCekmeVar && !k.sonSiparisVar && k.cekmeHatasi.isEmpty() && !k.bekleyenBildirim)
    return std::nullopt;
  Ozet o;
  // A stamp of 0 counts as no order, so a record that has the field but no value still reads
  // "Henüz sipariş gelmedi".
  if (!k.sonSiparis || *k.sonSiparis == 0)
    o.satir = QStringLiteral("Henüz sipariş gelmedi");
  else
    o.satir = QStringLiteral("Son sipariş: ") + _tarihSaatMs(*k.sonSiparis);
  // The time of the last check is added only when there is one; a missing or zero stamp leaves the
  // part out.
  if (k.sonCekme && *k.sonCekme != 0)
    o.satir += QStringLiteral(" · Son kontrol: ") + _tarihSaatMs(*k.sonCekme);
  if (k.bekleyenBildirim)
    o.satir +=
        QStringLiteral(" · Platforma gidecek ") + *k.bekleyenBildirim + QStringLiteral(" durum bildirimi");
  o.hata = k.cekmeHatasi;
  return o;
}

// ---------------------------------------------------------------- forms

QCoro::Task<> BaglantiFormu::_denemeAkisi(std::function<QCoro::Task<DenemeSonucu>()> dene,
                                          std::function<QCoro::Task<>()> yenile) {
  // The pointer turns null when the form is deleted during a wait; nothing of the form may be used
  // after a wait without checking it.
  QPointer<BaglantiFormu> ben(this);
  // Set before the redraw, because the buttons take their enabled state from it while they are
  // being built.
  mesgul_ = true;
  basari_.clear();
  hata_.clear();
  _ciz();
  const DenemeSonucu s = co_await dene();
  if (!ben) co_return;
  basari_ = s.basari;
  hata_ = s.hata;
  // The outcome is shown before the list is read again, with the form still marked busy, so a slow
  // reread does not hold it back.
  _ciz();
  // The reread may close this form.
  co_await yenile();
  if (!ben) co_return;
  // The busy mark is lifted only after the reread, and a last redraw enables the buttons again.
  mesgul_ = false;
  _ciz();
}

// ---------------------------------------------------------------- detail

namespace {
// The connections read again after a test; a failed read keeps the card's
// list.
QCoro::Task<> _listeyiYenile(QString kod, BaglantiAyrinti::Degisti degisti) {
  // Works on its own copies and no form member, so it can run to its end after the form has been
  // deleted.
  std::optional<QList<Baglanti>> yeni;
  try {
    yeni = co_await baglanti_ayarlari::baglantilariOku(kod);
  } catch (...) {
    // The card keeps the list it shows.
    co_return;
  }
  degisti(std::move(yeni));
}
}  // namespace

BaglantiAyrinti::BaglantiAyrinti(QString kod, Baglanti kayit, Degisti degisti, QWidget *ust)
    : BaglantiFormu(ust), kod_(std::move(kod)), kayit_(std::move(kayit)), degisti_(std::move(degisti)) {
  // The card compares this name with the open row's kind to decide whether the form can be reused,
  // so its pattern must match the one in BaglantilarKarti::_ciz.
  setObjectName(QStringLiteral("ayrinti") + kayit_.tur);
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 8);
  // Redraws empty only this inner body; the text fields are parked on the form itself meanwhile.
  govde_ = new QWidget(this);
  y->addWidget(govde_);
  _ciz();
}

void BaglantiAyrinti::kayitAyarla(Baglanti kayit) {
  // Fields that already exist keep what was typed: values from the record are filled in only when
  // _alan first creates a field.
  kayit_ = std::move(kayit);
  _ciz();
}

QLineEdit *BaglantiAyrinti::_alan(const FormAlani &tanim) {
  const QString &ad = tanim.ad;
  // One field per name for the form's whole life; later calls return it with its current text.
  if (auto *e = alanlar_.value(ad)) return e;
  auto *e = new QLineEdit(this);
  e->setObjectName(QStringLiteral("alan:") + ad);
  // Hidden until _ciz has placed it in a layout, since a child outside a layout would appear in
  // the form's corner.
  e->hide();
  // A stored secret never comes back from the backend, but should one be
  // there it is not put into a widget either.
  if (const auto v = kayit_.degerler.constFind(ad); !tanim.gizli && v != kayit_.degerler.cend())
    e->setText(*v);
  if (tanim.gizli) e->setEchoMode(QLineEdit::Password);
  alanlar_.insert(ad, e);
  return e;
}

void BaglantiAyrinti::_ciz() {
  // The editors outlive every redraw: move them out of the old body first.
  for (QLineEdit *e : std::as_const(alanlar_)) {
    // Taking the fields out must come before temizle, which empties the body they sit in.
    e->hide();
    e->setParent(this);
  }
  temizle(govde_);
  auto *y = new QVBoxLayout(govde_);
  y->setContentsMargins(0, 0, 0, 0);
  const QString &tur = kayit_.tur;
  const QString ad = _baglantiAdi(tur, kayit_.ad);
  const QString &durum = kayit_.durum;

  auto *aciklama = _gri(_baglantiAciklamasi(tur, kayit_.aciklama), govde_);
  aciklama->setObjectName(QStringLiteral("aciklama"));
  y->addWidget(aciklama);

  QString kisa = ad;
  // The name is cut before its bracket: "Online ödeme (sanal POS)" becomes "Online ödeme", and the
  // phrase to say is "online ödeme kur".
  if (int i = kisa.indexOf(QStringLiteral(" (")); i >= 0) kisa = kisa.left(i);
  const QString ifade =
      tur == "whatsapp" ? QStringLiteral("mesaj hattı kur") : metin::kucukTr(kisa) + QStringLiteral(" kur");
  auto *ipucu =
      new QLabel(QStringLiteral("Kurulum için asistana \"") + ifade +
                     QStringLiteral("\" deyin: size uygun hizmeti önerir, seçtiğinizi adım adım kurdurur."),
                 govde_);
  ipucu->setObjectName(QStringLiteral("ipucu"));
  ipucu->setTextFormat(Qt::PlainText);
  ipucu->setWordWrap(true);
  ogeler::rol(ipucu, ogeler::Rol::basariKutusu, QStringLiteral("border-radius:6px;padding:6px;"));
  y->addWidget(ipucu);

  // Without a field list there is no form and there are no buttons, only the description, the hint
  // and the status lines.
  if (kayit_.alanlar) {
    auto *kutu = new QFrame(govde_);
    ogeler::rol(kutu, ogeler::Rol::zemin, QStringLiteral("QFrame{border-radius:8px;}"));
    auto *ky = new QVBoxLayout(kutu);
    for (const FormAlani &t : *kayit_.alanlar) {
      QString etiket = t.etiket;
      // Exact phrases of the incoming label are swapped for wording used in this application; a
      // label without them stays as it is.
      etiket.replace(QStringLiteral("Twilio numaranız"), QStringLiteral("Hat numaranız"));
      etiket.replace(QStringLiteral("TwiML App SID"), QStringLiteral("uygulama kimliği"));
      auto *l = new QLabel(etiket, kutu);
      l->setTextFormat(Qt::PlainText);
      ky->addWidget(l);
      QLineEdit *e = _alan(t);
      // Since a stored secret is never filled in, the placeholder is the only sign that one exists
      // and that the field may stay empty.
      e->setPlaceholderText(t.gizli && kayit_.kayitliSirlar.contains(t.ad)
                                ? QStringLiteral("kayıtlı — değiştirmek için yeniden yapıştırın")
                                : QString());
      e->setParent(kutu);
      ky->addWidget(e);
      // Changing a widget's parent hides it in Qt, so it has to be shown again after being placed.
      e->show();
    }
    const auto &jeton = kayit_.dogrulamaJetonu;
    if (!kayit_.adresler.isEmpty()) {
      for (const auto &a : kayit_.adresler) {
        auto *satir = new QHBoxLayout;
        // The handler needs its own copy: a refers into kayit_, which kayitAyarla can replace
        // while the button exists.
        const QString adres = a.adres;
        auto *l = new QLabel(a.etiket + QStringLiteral(": ") + adres, kutu);
        l->setTextFormat(Qt::PlainText);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        satir->addWidget(l, 1);
        auto *k = _kopyaDugmesi(kutu);
        connect(k, &QPushButton::clicked, this, [this, adres] { _kopyala(adres); });
        satir->addWidget(k);
        ky->addLayout(satir);
      }
      // The token is listed together with the addresses, so a record without addresses does not
      // show it.
      if (jeton) {
        auto *satir = new QHBoxLayout;
        const QString j = *jeton;
        auto *l = new QLabel(QStringLiteral("Doğrulama jetonu: ") + j, kutu);
        l->setObjectName(QStringLiteral("jeton"));
        l->setTextFormat(Qt::PlainText);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        satir->addWidget(l, 1);
        auto *k = _kopyaDugmesi(kutu);
        connect(k, &QPushButton::clicked, this, [this, j] { _kopyala(j); });
        satir->addWidget(k);
        ky->addLayout(satir);
      }
    }
    // Before the first save a message line has no token yet; the note says where it will appear.
    if (!jeton && tur == "whatsapp")
      ky->addWidget(_gri(QStringLiteral("Kaydedince doğrulama jetonu burada çıkar."), kutu));

    FormDugmeleri d;
    d.mesgul = mesgul_;
    // Every state but "kurulmadi" counts as set up, so a pending or faulty connection can be
    // tested and removed too.
    d.kurulu = durum != QLatin1String("kurulmadi");
    d.deneVar = tur != QLatin1String("dis_uygulama");
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle.
    d.kaydet = [this] { _kaydet(); };
    d.dene = [this] { _dene(); };
    d.kaldir = [this] { _kaldir(); };
    ky->addLayout(_formDugmeleri(d, kutu));
    y->addWidget(kutu);
  }

  if (kayit_.sonHata) y->addWidget(_kirmizi(QStringLiteral("Son hata: ") + *kayit_.sonHata, govde_));
  // Records with polling data get the summary line below instead of the last message time.
  if (kayit_.sonMesaj && !kayit_.sonCekmeVar)
    y->addWidget(_gri(QStringLiteral("Son mesaj: ") + _tarihSaatMs(*kayit_.sonMesaj), govde_));
  if (auto o = PlatformOzeti::olustur(kayit_)) {
    auto *l = _gri(o->satir, govde_);
    l->setObjectName(QStringLiteral("platformOzeti"));
    y->addWidget(l);
    // The polling error is separate from sonHata above, so both lines can appear.
    if (!o->hata.isEmpty()) y->addWidget(_kirmizi(QStringLiteral("Son kontrolde hata: ") + o->hata, govde_));
  }
  sonuclar(y, govde_, basari_, hata_);
}

QCoro::Task<> BaglantiAyrinti::_kaydet() {
  QPointer<BaglantiAyrinti> ben(this);
  // The busy mark and the cleared messages are drawn before the request, so an old result is not
  // taken for the new one.
  mesgul_ = true;
  basari_.clear();
  hata_.clear();
  _ciz();
  const QString kod = kod_;
  Json degerler = Json::object();
  // The names of the secret fields are noted before the wait, because kayit_ may hold a different
  // record by the time they are cleared.
  QList<QString> sirAlanlari;
  if (kayit_.alanlar)
    for (const FormAlani &t : *kayit_.alanlar) {
      // Untouched secret fields go as empty texts: the backend keeps the
      // stored secret then.
      degerler[json::ss(t.ad)] = json::ss(_alan(t)->text());
      if (t.gizli) sirAlanlari << t.ad;
    }
  // A copy, because the call below can delete this form and with it the member function object
  // that is running.
  auto degisti = degisti_;
  try {
    auto cevap = co_await baglanti_ayarlari::kaydet(kod, kayit_.tur, std::move(degerler));
    if (!ben) co_return;
    degisti(std::move(cevap));
    // The card has redrawn by now; if it no longer lists this kind, the form is gone and must not
    // be touched.
    if (!ben) co_return;
    // Secrets are cleared only after a successful save; after a failure they stay in the fields
    // for another try.
    for (const QString &a : sirAlanlari)
      if (auto *e = alanlar_.value(a)) e->clear();
    basari_ = QStringLiteral("Kaydedildi. Şimdi 'Bağlantıyı dene'ye basın.");
  } catch (const std::exception &h) {
    if (!ben) co_return;
    hata_ = paketler::hataMetni(h);
  }
  // Reached after success and failure alike, so the buttons do not stay disabled.
  mesgul_ = false;
  _ciz();
}

QCoro::Task<> BaglantiAyrinti::_dene() {
  // Not a coroutine itself: the calls are handed over as they are made (GCC
  // 12 destroys the captures of a lambda twice inside a co_await).
  const QString kod = kod_;
  const QString tur = kayit_.tur;
  auto degisti = degisti_;
  return _denemeAkisi(
      [kod, tur] { return _baglantiyiDene(baglanti_ayarlari::dene(kod, tur), true, QStringLiteral(".")); },
      [kod, degisti] { return _listeyiYenile(kod, degisti); });
}

QCoro::Task<> BaglantiAyrinti::_kaldir() {
  QPointer<BaglantiAyrinti> ben(this);
  const QString ad = _baglantiAdi(kayit_.tur, kayit_.ad);
  const bool evet = co_await bilesenler::onayIste(
      this, ad + QStringLiteral(" bağlantısı ve kayıtlı anahtarları silinsin mi?"), QStringLiteral("Sil"),
      true);
  // The form can also disappear while the question is open, for example when its row is closed, so
  // both conditions are checked before anything is removed.
  if (!ben || !evet) co_return;
  auto degisti = degisti_;
  try {
    auto c = co_await baglanti_ayarlari::kaldir(kod_, kayit_.tur);
    if (!ben) co_return;
    // On success this is the last step and no member follows it, since the card's redraw may
    // delete the form.
    degisti(std::move(c));
  } catch (const std::exception &h) {
    if (!ben) co_return;
    hata_ = paketler::hataMetni(h);
    _ciz();
  }
}

void BaglantiAyrinti::_kopyala(const QString &metin) {
  // The text may belong to the button handler that the redraw removes, so it is used before _ciz.
  QApplication::clipboard()->setText(metin);
  basari_ = QStringLiteral("Kopyalandı.");
  _ciz();
}

// ---------------------------------------------------------------- card

BaglantilarKarti::BaglantilarKarti(QString kod, std::optional<QStringList> turler, QString baslik,
                                   QWidget *ust)
    : QFrame(ust), kod_(std::move(kod)), turler_(std::move(turler)), baslik_(std::move(baslik)) {
  setObjectName(QStringLiteral("BaglantilarKarti"));
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 0);
  govde_ = new QWidget(this);
  y->addWidget(govde_);
  // Without a list of kinds this is the general card, the only variant with the e-document row.
  if (!turler_) {
    // The general card ends with the e-document row, which loads itself.
    eBelge_ = new EBelgeBaglantisi(kod_, this);
    // Kept out of sight until the first list has arrived and _ciz gives the row its place.
    eBelge_->hide();
  }
  _ciz();
  // The two reads run independently and may finish in either order; each redraws the card with
  // what is known so far.
  _yukle();
  _profilOku();
}

QCoro::Task<> BaglantilarKarti::_yukle() {
  QPointer<BaglantilarKarti> ben(this);
  QList<Baglanti> l;
  try {
    l = co_await baglanti_ayarlari::baglantilariOku(kod_);
  } catch (...) {
    // A failed read is no empty list: the error stays on the card.
    const QString m = paketler::hataMetni(std::current_exception());
    if (!ben) co_return;
    // liste_ is left alone, so a list read earlier stays visible with the error above it.
    hata_ = m;
    _ciz();
    co_return;
  }
  if (!ben) co_return;
  // A successful read takes an earlier error off the card.
  hata_.clear();
  liste_ = l;
  _ciz();
}

QCoro::Task<> BaglantilarKarti::_profilOku() {
  QPointer<BaglantilarKarti> ben(this);
  // A failed profile read keeps what the card shows.
  const std::optional<IsletmeProfili> p = co_await ayar_ortak::sessizProfil(kod_);
  if (!ben || !p) co_return;
  profil_ = p->profil;
  QStringList masalar;
  // Plan kinds stored in the profile win; only without them is the kind derived from the profile's
  // name, so "market" gives "raf" and "restoran" gives "masa".
  if (p->planTurleri) {
    masalar = *p->planTurleri;
  } else {
    static const QStringList raf{"market", "toptanci", "uretici", "hirdavat", "eczane", "su_tup", "cicekci"};
    masalar << (raf.contains(profil_) ? QStringLiteral("raf") : QStringLiteral("masa"));
  }
  // A profile with both kinds still has tables; only a list without "masa" sets this.
  masasiz_ = !masalar.contains(QStringLiteral("masa"));
  _ciz();
}

QList<Baglanti> BaglantilarKarti::listelenen() const {
  QList<Baglanti> s;
  if (!liste_) return s;
  // Until the profile has been read there is no filter, so the list may grow shorter once it
  // arrives.
  const auto izinli = profil_.isEmpty() ? std::nullopt : _profilTurleri(profil_);
  for (const Baglanti &k : *liste_) {
    const QString &tur = k.tur;
    // These kinds are left out of this card whatever the profile or the card's own list says.
    if (tur == "woocommerce" || tur == "shopify" || tur == "kendi_site") continue;
    if (izinli && !izinli->contains(tur)) continue;
    if (!turler_) {
      // The general card leaves these two to a card that names its kinds.
      if (tur == "paket_api" || tur == "paytr") continue;
    } else if (!turler_->contains(tur)) {
      continue;
    }
    // The new name goes into a copy; liste_ keeps the record as it was read.
    Baglanti kopya = k;
    if (tur == "trendyol") {
      // Tested first because a florist without stored plan kinds also counts as having no tables
      // and would get the market wording.
      if (profil_ == "cicekci")
        kopya.ad = QStringLiteral("Satış platformları (platform siparişleri)");
      else if (masasiz_)
        kopya.ad = QStringLiteral("Market platformları (platform siparişleri)");
    }
    s << kopya;
  }
  return s;
}

void BaglantilarKarti::_degisti(std::optional<QList<Baglanti>> liste) {
  // An answer that is no list keeps what is shown rather than emptying it.
  if (!liste) return;
  liste_ = std::move(*liste);
  _ciz();
}

void BaglantilarKarti::_dokun(const QString &tur) {
  // At most one row is open: a click on the open row closes it, a click on another moves the
  // opening there.
  if (acikTur_ == tur)
    acikTur_.reset();
  else
    acikTur_ = tur;
  _ciz();
}

void BaglantilarKarti::_ciz() {
  // The open detail and the e-document row survive the redraw, with the
  // focus of a field in them.
  QWidget *odakli = bilesenler::odagiAl({ayrinti_.data(), eBelge_});
  const auto odagiVer = qScopeGuard([odakli] {
    if (odakli && odakli->isVisibleTo(odakli->window())) odakli->setFocus();
  });
  // Both are moved to the card itself, because temizle empties the body they were placed in.
  if (ayrinti_) ayrinti_->setParent(this);
  if (eBelge_) eBelge_->setParent(this);
  temizle(govde_);
  auto *y = new QVBoxLayout(govde_);
  y->setContentsMargins(0, 0, 0, 0);
  // Before the first list there are no rows to draw: the body shows the read error, or nothing
  // while the read is still running.
  if (!liste_) {
    // Parked on the card without a layout, the two would otherwise be drawn over its content.
    if (ayrinti_) ayrinti_->hide();
    if (eBelge_) eBelge_->hide();
    if (!hata_.isEmpty()) {
      QVBoxLayout *ky = nullptr;
      QFrame *kart = ayar_ortak::kart(baslik_, govde_, &ky);
      sonuclar(ky, kart, QString(), hata_);
      y->addWidget(kart);
    }
    Q_EMIT yenilendi();
    return;
  }
  QVBoxLayout *ky = nullptr;
  QFrame *kart = ayar_ortak::kart(baslik_, govde_, &ky);
  // A later read that failed leaves the list as it was, with the error.
  if (!hata_.isEmpty()) sonuclar(ky, kart, QString(), hata_);
  ky->addWidget(
      _gri(turler_ ? QStringLiteral("Kasa / POS programı ve online ödeme (sanal POS) bağlantıları.")
                   : QStringLiteral("WhatsApp, fiş yazıcısı, e-Fatura, muhasebe programı gibi dış sistemler. "
                                    "Asistana \"WhatsApp'ı bağla\" derseniz adım adım yaptırır."),
           kart));
  // Tells after the loop whether the open kind was still among the listed ones.
  bool acikVar = false;
  for (const Baglanti &k : listelenen()) {
    const QString tur = k.tur;
    const bool acik = acikTur_ == tur;
    // The row's action and the form's callback can run after the card has been destroyed, so they
    // hold this guarded pointer instead of the card.
    QPointer<BaglantilarKarti> ben(this);
    auto *satir = _acilirSatir(
        acik, _baglantiAdi(tur, k.ad), k.durum,
        [ben, tur] {
          if (ben) ben->_dokun(tur);
        },
        kart);
    satir->setObjectName(QStringLiteral("satir:") + tur);
    ky->addWidget(satir);
    if (acik) {
      acikVar = true;
      // The form is reused while the same kind stays open, which keeps typed text and its
      // messages; another kind gets a new form.
      if (!ayrinti_ || ayrinti_->objectName() != QStringLiteral("ayrinti") + tur) {
        // Deleting through the guarded pointer also resets it to null, and deleting null is
        // allowed when no form was open.
        delete ayrinti_;
        ayrinti_ = new BaglantiAyrinti(
            kod_, k,
            [ben](std::optional<QList<Baglanti>> l) {
              if (ben) ben->_degisti(std::move(l));
            },
            kart);
      } else {
        // Hands over the fresh record, and the form redraws itself with it.
        ayrinti_->kayitAyarla(k);
      }
      ayrinti_->setParent(kart);
      ky->addWidget(ayrinti_);
      ayrinti_->show();
    }
    ky->addWidget(cizgi(kart));
  }
  // The row was closed or filtered out; its form goes, along with unsaved input, while acikTur_
  // may still name the kind and open it anew if it returns.
  if (!acikVar && ayrinti_) delete ayrinti_;
  if (eBelge_) {
    eBelge_->setParent(kart);
    ky->addWidget(eBelge_);
    eBelge_->show();
  }
  y->addWidget(kart);
  // Sent at the end of both paths of the redraw, once the new content is in place.
  Q_EMIT yenilendi();
}
