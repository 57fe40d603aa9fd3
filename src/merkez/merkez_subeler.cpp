/*
 * Shows one branch to the headquarters: its figures, devices, employees and accounts, with a card
 * under the opened employee. SubeAyrintisi keeps the last answer in ayrinti_; device and duty
 * changes go through _yap, whose answer replaces that detail whole before ciz() rebuilds the body.
 * The position names come from a read of their own, which may end before or after the detail.
 * CalisanKarti reads the employee and the month's report separately and draws what it has so far.
 * The positions editor and the open card outlive a rebuild, since they hold state that ayrinti_
 * does not.
 */
#include "merkez/merkez_subeler.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimeZone>
#include <QVBoxLayout>

#include "merkez/merkez_isleri.h"
#include "merkez/merkez_ogeleri.h"
#include "merkez/merkez_yerlesimi.h"
#include "ortak/ekip/kadro.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/ayar_ortak.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ogeler/rozet.h"
#include "ortak/stok/stok_ogeleri.h"
#include "ortak/stok/stok_ortak.h"
#include "veri/mudurler.h"
#include "zemvar/mesai.h"
#include "zemvar/metin.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

using ogeler::Rol;

namespace {

// The clock that picks the report's month, the system's UTC time until saatAyarla puts another in
// its place. It is returned by reference so that it can be assigned. An empty function must not be
// set: calling it throws, and raporOku would then end without a report.
std::function<QDateTime()> &_kartSaati() {
  static std::function<QDateTime()> s = [] { return QDateTime::currentDateTimeUtc(); };
  return s;
}

// The parent may be null when the label goes straight into _subeEkle or a layout, which gives it
// one.
QLabel *_subeKucuk(const QString &m, QWidget *ust, Rol rol = Rol::metin, const QString &ad = {}) {
  auto *l = ayar_ortak::yazi(m, ust, {}, ad);
  ogeler::rol(l, rol, QStringLiteral("font-size:12px;"));
  return l;
}

// A titled section with its rows in a thin frame, or the empty text.
QWidget *_subeBolumu(const QString &baslik, const QString &aciklama, const QList<QWidget *> &satirlar,
                     const QString &bos, QWidget *ust, QWidget *ustOge = nullptr, bool dolgu = true) {
  QVBoxLayout *y = nullptr;
  auto *w = merkez_isleri::_sutun(&y, 6, ust);
  y->addWidget(ayar_ortak::yazi(baslik, w, QStringLiteral("font-size:15px;font-weight:600;"),
                                QStringLiteral("bolumBasligi")));
  // The extra widget becomes a child of this section and would be deleted with it. A caller that
  // wants to keep it, as ciz() does with the positions editor, has to take it out before the old
  // body goes.
  if (ustOge) {
    ustOge->setParent(w);
    y->addWidget(ustOge);
  }
  y->addWidget(_subeKucuk(aciklama, w, Rol::ikincil));
  // The extra widget and the description above stay even when there are no rows; the frame alone
  // is replaced by the empty text.
  if (satirlar.isEmpty()) {
    y->addWidget(_subeKucuk(bos, w, Rol::ikincil, QStringLiteral("bos")));
    return w;
  }
  auto *f = new QFrame(w);
  f->setObjectName(QStringLiteral("satirlar"));
  ogeler::rol(f, Rol::kart, QStringLiteral("QFrame#satirlar{border-radius:8px;}"));
  auto *fy = new QVBoxLayout(f);
  fy->setContentsMargins(0, 0, 0, 0);
  fy->setSpacing(0);
  // Rows arrive without a parent and get one here. The wrapper carries the padding, which employee
  // rows switch off because their clickable header brings its own margin of 8 and should reach the
  // frame's edge.
  for (int i = 0; i < satirlar.size(); ++i) {
    if (i > 0) fy->addWidget(ayar_ortak::cizgi(f));
    auto *s = new QWidget(f);
    auto *sy = new QVBoxLayout(s);
    const int d = dolgu ? 8 : 0;
    sy->setContentsMargins(d, d, d, d);
    satirlar[i]->setParent(s);
    sy->addWidget(satirlar[i]);
    fy->addWidget(s);
  }
  y->addWidget(f);
  return w;
}

// The flow layout is given the widget at construction and is found again through layout(), so
// _subeEkle works on widgets made here and would meet a null layout on a plain one.
QWidget *_subeAkisi(QWidget *ust, int aralik) {
  auto *w = new QWidget(ust);
  new ogeler::AkisDuzeni(w, aralik);
  return w;
}

void _subeEkle(QWidget *akis, QWidget *w) {
  w->setParent(akis);
  akis->layout()->addWidget(w);
}

}  // namespace

namespace merkez_subeler {

// In the computer's local time and without the year, for example "05.03 14:07".
QString _zaman(qint64 ms) {
  return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("dd.MM HH:mm"));
}

// The order decides: a main or waiting device is named so even when ayarlanmadi is set, and any
// other state counts as approved. The badge colour in _subeCihazBilgisi follows the same order, so
// change the two together.
QString _durumYazisi(const merkez_arka::SubeCihazi &c) {
  if (c.durum == QLatin1String("ana")) return QStringLiteral("Ana cihaz");
  if (c.durum == QLatin1String("bekliyor")) return QStringLiteral("Giriş onayı bekliyor");
  if (c.ayarlanmadi) return QStringLiteral("Onaylı · ayarlanmadı (boş ekranda bekliyor)");
  return QStringLiteral("Onaylı · çalışıyor");
}

// Uses a fixed three hours ahead of UTC, whatever zone the computer is set to. At 22:30 UTC on 31
// January it is already 01:30 on 1 February there, so the result names February.
QString turkiyeAyi(const QDateTime &an) {
  return an.toUTC().addSecs(3 * 3600).toString(QStringLiteral("yyyy-MM"));
}

// Local time, with the month taken from the table so that it does not depend on the system's
// language. Months count from 1 and the list from 0, so March reads aylar[2] and gives a text like
// "5 Mar 09:05".
QString _tarih(qint64 ms) {
  static const QStringList aylar{"Oca", "Şub", "Mar", "Nis", "May", "Haz",
                                 "Tem", "Ağu", "Eyl", "Eki", "Kas", "Ara"};
  const QDateTime t = QDateTime::fromMSecsSinceEpoch(ms);
  return QString::number(t.date().day()) + QLatin1Char(' ') + aylar[t.date().month() - 1] + QLatin1Char(' ') +
         t.toString(QStringLiteral("HH:mm"));
}

// Splits minutes into hours and a rest: 125 gives "2 sa 5 dk" and 45 gives "0 sa 45 dk".
QString _sure(qint64 m) {
  qint64 kalan = m % 60;
  if (kalan < 0) kalan += 60;
  return QString::number(m / 60) + QStringLiteral(" sa ") + QString::number(kalan) + QStringLiteral(" dk");
}

// Days keep the order of the list and are not sorted or merged; two entries for one day appear as
// two pieces.
QString programYazisi(const QList<merkez_arka::ProgramGunu> &program) {
  QStringList s;
  for (const merkez_arka::ProgramGunu &g : program)
    s << mesai::kisaGunAdi(g.gun) + QLatin1Char(' ') + g.bas + QStringLiteral("–") + g.bit;
  return s.isEmpty() ? QStringLiteral("Program yok") : s.join(QStringLiteral(" · "));
}

// Walks backwards from the end and stops at five: with eight shifts it takes indexes 7 down to 3.
// Nothing is sorted, so the last entry of the list comes first whatever its time. An empty list
// starts at -1 and gives no lines.
QStringList sonMesailer(const QList<merkez_arka::Mesai> &mesailer) {
  QStringList s;
  for (int i = int(mesailer.size()) - 1; i >= 0 && s.size() < 5; --i) {
    const merkez_arka::Mesai &m = mesailer[i];
    QString t = _tarih(m.baslangic);
    // A shift without an end is still running and is marked as open in place of an end time.
    if (!m.bitis)
      t += QStringLiteral(" (açık)");
    else
      t += QStringLiteral(" – ") + _tarih(*m.bitis);
    t += QStringLiteral(" · ") + _sure(m.dk);
    if (m.gecDk > 0) t += QStringLiteral(" · ") + m.gecDkMetni + QStringLiteral(" dk geç");
    s << t;
  }
  return s;
}

void saatAyarla(std::function<QDateTime()> saat) { _kartSaati() = std::move(saat); }

}  // namespace merkez_subeler

// ---------------------------------------------------------------- branch detail

SubeAyrintisi::SubeAyrintisi(QString kod, bool disSahip, QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), disSahip_(disSahip) {
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(16, 0, 16, 8);
  y->setSpacing(0);
  y->addWidget(ayar_ortak::cizgi(this));
  // Draws the waiting state at once, as ayrinti_ is still empty. The two reads below run
  // independently, and each draws again when it ends.
  ciz();
  bilesenler::arkada(_oku(), this);
  bilesenler::arkada(_kadroOku(), this);
}

// False until the detail has been read. An outside owner gets no controls even when the answer
// itself says that the account manages the branch.
bool SubeAyrintisi::yonetiliyor() const { return ayrinti_ && ayrinti_->yonetir && !disSahip_; }

// A detail that does not read keeps the one shown and says so.
QCoro::Task<> SubeAyrintisi::_yap(QCoro::Task<merkez_arka::SubeBilgisi> is) {
  QPointer<SubeAyrintisi> ben(this);
  std::optional<merkez_arka::SubeBilgisi> c = co_await bilesenler::Yazim::yap(ben, std::move(is));
  // No answer leaves ayrinti_ untouched, so after a refused change the rows still show the last
  // state that the backend confirmed.
  if (!c) co_return;
  ayrinti_ = std::move(*c);
  hata_.clear();
  ciz();
}

QCoro::Task<> SubeAyrintisi::_oku() { co_await _yap(merkez_arka::subeAyrintisi(kod_)); }

// Runs once at the start and again whenever the positions editor reports a change. A failure here
// leaves hata_ alone, so the card shows no error line for missing names.
QCoro::Task<> SubeAyrintisi::_kadroOku() {
  QPointer<SubeAyrintisi> ben(this);
  QHash<QString, QString> s;
  try {
    s = co_await merkez_arka::yerAdlari(kod_);
  } catch (...) {
    // The badges keep the old position names.
    co_return;
  }
  // Looked at after the wait and before the first member is touched, since the detail may have
  // been closed meanwhile.
  if (!ben) co_return;
  yerAdlari_ = s;
  ciz();
}

// The arguments are taken by value because the coroutine outlives the click that started it. An
// empty Json stands for an action without a value, such as approving or deleting.
QCoro::Task<> SubeAyrintisi::cihazIslemi(merkez_arka::SubeCihazi cihaz, QString islem, Json deger) {
  co_await _yap(merkez_arka::subeCihazi(kod_, std::move(cihaz), std::move(islem), std::move(deger)));
}

QCoro::Task<> SubeAyrintisi::cihazSil(merkez_arka::SubeCihazi cihaz) {
  QPointer<SubeAyrintisi> ben(this);
  // A device without a name is asked about by its own code, so the question never opens with a
  // blank.
  const QString adi = cihaz.ad.isEmpty() ? cihaz.cihaz : cihaz.ad;
  const bool evet = co_await bilesenler::onayIste(
      this, adi + QStringLiteral(" silinsin mi? Oturumu kapanır, yeniden girişte onay ister."),
      QStringLiteral("Sil"), true);
  // The question can stay open for long; if the detail has gone by then, nothing is sent, even
  // after a yes.
  if (!ben || !evet) co_return;
  co_await cihazIslemi(cihaz, QStringLiteral("sil"), Json());
}

QCoro::Task<> SubeAyrintisi::_calisanGorev(merkez_arka::SubeCalisani calisan, QString ad) {
  // Works as a switch on a copy and sends the whole new list, not the difference: with A and B
  // given, a click on A sends B, and a click on C sends A, B and C. The drawn buttons change when
  // the answer arrives.
  QStringList ek = calisan.ekGorevler;
  if (ek.contains(ad))
    ek.removeAll(ad);
  else
    ek << ad;
  co_await _yap(merkez_arka::calisanGorevi(kod_, std::move(calisan), ek));
}

namespace {

// The screen kind of a code among the detail's kinds (an empty one when none).
merkez_arka::EkranTuru _subeEkrani(const QList<merkez_arka::EkranTuru> &ekranlar, const QString &kod) {
  // The empty result lets callers fall back to the code itself, so a kind that the detail does not
  // list is still shown.
  for (const merkez_arka::EkranTuru &e : ekranlar)
    if (e.kod == kod) return e;
  return {};
}

QString _subeEkranAdi(const QList<merkez_arka::EkranTuru> &ekranlar, const QString &kod) {
  // Trimming removes the gap left by a missing symbol: an unknown code "x" gives "x" and not " x".
  const merkez_arka::EkranTuru e = _subeEkrani(ekranlar, kod);
  return (e.simge + QLatin1Char(' ') + (e.ad.isEmpty() ? kod : e.ad)).trimmed();
}

// A device's first line: name, account, state badge, screen kinds, till,
// last seen.
QWidget *_subeCihazBilgisi(const merkez_arka::SubeCihazi &c, const QList<merkez_arka::EkranTuru> &ekranlar,
                           QWidget *w) {
  auto *r1 = _subeAkisi(w, 8);
  _subeEkle(r1, ayar_ortak::yazi(c.ad.isEmpty() ? c.cihaz : c.ad, nullptr,
                                 QStringLiteral("font-weight:bold;"), QStringLiteral("ad")));
  _subeEkle(r1, _subeKucuk(c.hesap, nullptr, Rol::ikincil));
  // The default colour is for an approved device that is set up; the branches below pick out the
  // main one and those still waiting for a step.
  ogeler::Rol rol = ogeler::Rol::bilgiHap;
  if (c.durum == QLatin1String("ana"))
    rol = ogeler::Rol::basariHap;
  else if (c.durum == QLatin1String("bekliyor") || c.ayarlanmadi)
    rol = ogeler::Rol::uyariHap;
  auto *rz = new ogeler::Rozet(merkez_subeler::_durumYazisi(c), rol, false);
  rz->setObjectName(QStringLiteral("durum"));
  _subeEkle(r1, rz);
  if (!c.kullanimlar.isEmpty()) {
    QStringList adlar;
    for (const QString &k : c.kullanimlar) adlar << _subeEkranAdi(ekranlar, k);
    _subeEkle(r1,
              _subeKucuk(adlar.join(QStringLiteral(", ")), nullptr, Rol::metin, QStringLiteral("ekranlar")));
  }
  // Zero and no number at all both mean that the device has no till, and the label is left out.
  if (c.kasaNo && *c.kasaNo > 0)
    _subeEkle(r1, _subeKucuk(QStringLiteral("· Kasa ") + QString::number(*c.kasaNo), nullptr, Rol::metin,
                             QStringLiteral("kasa")));
  if (c.sonGorulme)
    _subeEkle(
        r1, _subeKucuk(QStringLiteral("son ") + merkez_subeler::_zaman(*c.sonGorulme), nullptr, Rol::sonuk));
  return r1;
}

}  // namespace

// Reads ayrinti_ without a test, so it may be called only after the detail has arrived.
QWidget *SubeAyrintisi::cihazSatiri(const merkez_arka::SubeCihazi &c, bool yonetir, QWidget *ust) {
  auto *w = new QWidget(ust);
  w->setObjectName(QStringLiteral("cihaz:") + c.cihaz);
  auto *y = new QVBoxLayout(w);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(6);
  y->addWidget(_subeCihazBilgisi(c, ayrinti_->ekranlar, w));
  // The main device gets no controls, even for a manager, so it cannot be deleted or reassigned
  // from here.
  if (yonetir && c.durum != QLatin1String("ana")) y->addWidget(cihazDenetimleri(c, w));
  // An empty acikCihaz_ equals no code, so with nothing opened no row gets a panel.
  if (acikCihaz_ == c.cihaz) y->addWidget(ekranPaneli(c, w));
  return w;
}

// The controls of a managed device: approve or open, the screen kinds'
// panel, the till number, delete.
QWidget *SubeAyrintisi::cihazDenetimleri(const merkez_arka::SubeCihazi &c, QWidget *w) {
  const QString &durum = c.durum;
  const QString &cihazId = c.cihaz;
  auto *r2 = _subeAkisi(w, 6);
  r2->setObjectName(QStringLiteral("denetimler"));
  // At most one of the two green buttons appears. A waiting device is offered approval first, even
  // if it is also not set up; "Cihazı aç" follows once it is no longer waiting.
  if (durum == QLatin1String("bekliyor")) {
    // The buttons hold copies of the device, because c refers into ayrinti_, which the answer to
    // any change replaces.
    auto *b = stok_ortak::kucukDugme(
        QStringLiteral("Giriş onayı ver"),
        [this, c] { bilesenler::arkada(cihazIslemi(c, QStringLiteral("onayla"), Json()), this); }, true,
        Rol::basariDugmesi);
    b->setObjectName(QStringLiteral("onayla"));
    _subeEkle(r2, b);
  } else if (c.ayarlanmadi) {
    auto *b = stok_ortak::kucukDugme(
        QStringLiteral("Cihazı aç"),
        [this, c] { bilesenler::arkada(cihazIslemi(c, QStringLiteral("ac"), Json()), this); }, true,
        Rol::basariDugmesi);
    b->setObjectName(QStringLiteral("ac"));
    _subeEkle(r2, b);
  }
  // A second press on the same device closes its panel, and a press on another moves it there, so
  // one panel at most is open. This changes the view alone and sends nothing.
  auto *ek = stok_ortak::kucukDugme(QStringLiteral("Ekran türü"), [this, cihazId] {
    acikCihaz_ = acikCihaz_ == cihazId ? std::nullopt : std::optional<QString>(cihazId);
    ciz();
  });
  ek->setObjectName(QStringLiteral("ekranTuru"));
  _subeEkle(r2, ek);
  const std::optional<qint64> &kasa = c.kasaNo;
  auto *kf = new QFrame;
  kf->setObjectName(QStringLiteral("kasaNo"));
  ogeler::rol(kf, Rol::kart, QStringLiteral("QFrame#kasaNo{border-radius:6px;}"));
  auto *kh = new QHBoxLayout(kf);
  kh->setContentsMargins(8, 2, 4, 2);
  kh->addWidget(_subeKucuk(QStringLiteral("Kasa no "), kf));
  auto *sec = new QComboBox(kf);
  sec->setObjectName(QStringLiteral("kasaSecimi"));
  sec->addItem(QStringLiteral("yok"), QVariant());
  for (int i = 1; i <= 9; ++i) sec->addItem(QString::number(i), i);
  // The index doubles as the till number, because item 0 is "yok" and items 1 to 9 follow in
  // order. Till 4 selects item 4; a missing number or one outside 1 to 9 selects "yok". A new item
  // in front would break this and the test for 0 below.
  sec->setCurrentIndex(kasa && *kasa >= 1 && *kasa <= 9 ? int(*kasa) : 0);
  // activated reports a pick by the user and not setCurrentIndex, so drawing the box sends
  // nothing. "yok" goes out as an empty Json, which takes the place of a number.
  connect(sec, qOverload<int>(&QComboBox::activated), this, [this, c](int i) {
    bilesenler::arkada(cihazIslemi(c, QStringLiteral("kasa"), i == 0 ? Json() : Json(i)), this);
  });
  kh->addWidget(sec);
  _subeEkle(r2, kf);
  auto *sil = stok_ortak::kucukDugme(
      QStringLiteral("Sil"), [this, c] { bilesenler::arkada(cihazSil(c), this); }, false, Rol::tehlikeCizgi);
  sil->setObjectName(QStringLiteral("sil"));
  _subeEkle(r2, sil);
  return r2;
}

// The panel of a device's screen kinds: a pill for each, the device's own
// choice framed.
QFrame *SubeAyrintisi::ekranPaneli(const merkez_arka::SubeCihazi &c, QWidget *w) {
  const QList<merkez_arka::EkranTuru> &ekranlar = ayrinti_->ekranlar;
  const QStringList &kullanimlar = c.kullanimlar;
  auto *p = new QFrame(w);
  p->setObjectName(QStringLiteral("ekranPaneli"));
  ogeler::rol(p, Rol::zemin, QStringLiteral("QFrame#ekranPaneli{border-radius:8px;}"));
  auto *py = new QVBoxLayout(p);
  py->setContentsMargins(10, 8, 10, 8);
  const QString &secim = c.secim;
  QString bas = QStringLiteral("Bu cihazın ekranları");
  // The label turns into rich text only when there is a choice to set in bold. The name is then
  // escaped, since it comes from the data and a "<" in it would otherwise be read as markup.
  if (!secim.isEmpty()) {
    const QString sad = _subeEkrani(ekranlar, secim).ad;
    bas = bas.toHtmlEscaped() + QStringLiteral(" · cihazın kendi seçimi: <b>") +
          (sad.isEmpty() ? secim : sad).toHtmlEscaped() + QStringLiteral("</b>");
  }
  auto *bl = _subeKucuk(QString(), p);
  bl->setTextFormat(secim.isEmpty() ? Qt::PlainText : Qt::RichText);
  bl->setText(bas);
  py->addWidget(bl);
  auto *hp = _subeAkisi(p, 6);
  for (const merkez_arka::EkranTuru &e : ekranlar) {
    const QString kod = e.kod;
    const bool secili = kullanimlar.contains(kod);
    const QString etiket = (e.simge + QLatin1Char(' ') + e.ad).trimmed();
    // Builds the full list from what was drawn and sends that: with a and b ticked, pressing b
    // sends just a. It captures copies, so it does not depend on the detail that the panel was
    // drawn from.
    auto degis = [this, c, kod, kullanimlar](bool yeni) {
      QStringList l = kullanimlar;
      if (yeni)
        l << kod;
      else
        l.removeAll(kod);
      // Starts as an array, so that unticking the last kind sends an empty list and not an empty
      // Json.
      Json j = Json::array();
      for (const QString &k : l) j.push_back(json::ss(k));
      bilesenler::arkada(cihazIslemi(c, QStringLiteral("gorev"), j), this);
    };
    // The whole pill is clickable and asks for the opposite of the drawn state, while the checkbox
    // inside passes on its own new state. Both end in the same call.
    auto *h = new TiklanirAlan([degis, secili] { degis(!secili); });
    h->setObjectName(QStringLiteral("ekran:") + kod);
    h->setProperty("secili", secili);
    h->setProperty("kendiSecimi", kod == secim);
    auto *hf = new QFrame(h);
    hf->setObjectName(QStringLiteral("hap"));
    // The device's own choice wins over the ticked colour, so a framed pill may be ticked or not;
    // the checkbox is what tells the state.
    ogeler::rol(hf, kod == secim ? Rol::uyariKutusu : (secili ? Rol::basariKutusu : Rol::kart),
                QStringLiteral("QFrame#hap{border-radius:14px;}"));
    auto *hy = new QVBoxLayout(h);
    hy->setContentsMargins(0, 0, 0, 0);
    hy->addWidget(hf);
    auto *hh = new QHBoxLayout(hf);
    hh->setContentsMargins(4, 2, 10, 2);
    auto *kutu = new QCheckBox(hf);
    kutu->setFixedSize(28, 24);
    kutu->setChecked(secili);
    connect(kutu, &QCheckBox::clicked, this, [degis](bool b) { degis(b); });
    hh->addWidget(kutu);
    hh->addWidget(_subeKucuk(etiket, hf));
    _subeEkle(hp, h);
  }
  py->addWidget(hp);
  py->addWidget(
      _subeKucuk(QStringLiteral("Sarı çerçeveli: cihazın girişte kendi seçtiği. Hiçbiri seçili değilse cihaz "
                                "menüyle çalışır."),
                 p, Rol::ikincil));
  return p;
}

QWidget *SubeAyrintisi::calisanSatiri(const merkez_arka::SubeCalisani &c, const QStringList &gorevler,
                                      bool yonetir, QWidget *ust) {
  const QString id = c.kimlik;
  const bool acik = acikCalisan_ == id;
  auto *w = new QWidget(ust);
  w->setObjectName(QStringLiteral("calisan:") + id);
  auto *y = new QVBoxLayout(w);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(4);
  // One employee at most is open: pressing the open name closes it, pressing another moves the
  // card. The id is captured as a copy because ciz() rebuilds the rows.
  auto *bas = new TiklanirAlan([this, id] {
    acikCalisan_ = acikCalisan_ == id ? std::nullopt : std::optional<QString>(id);
    ciz();
  });
  bas->setObjectName(QStringLiteral("baslik"));
  bas->setAccessibleName(c.ad);
  bas->setAccessibleDescription(acik ? QStringLiteral("açık") : QStringLiteral("kapalı"));
  auto *h = new QHBoxLayout(bas);
  h->setContentsMargins(8, 8, 8, 8);
  h->setSpacing(8);
  h->addWidget(ayar_ortak::yazi(c.ad, bas, QStringLiteral("font-weight:bold;"), QStringLiteral("ad")));
  if (c.no) h->addWidget(_subeKucuk(QStringLiteral("No ") + *c.no, bas, Rol::ikincil));
  const QString &gorev = c.gorev;
  // The position name from yerAdlari_ comes first, then the duty from the detail, then a text
  // saying there is none. Until the names are read, the badge therefore shows the duty.
  QString yer = yerAdlari_.value(id);
  if (yer.isEmpty()) yer = gorev.isEmpty() ? QStringLiteral("görev yeri yok") : gorev;
  auto *rz = new ogeler::Rozet(yer, ogeler::Rol::zeminKoyuHap, false, bas);
  rz->setObjectName(QStringLiteral("yer"));
  h->addWidget(rz);
  h->addStretch();
  const bool pin = c.kasaPin;
  h->addWidget(_subeKucuk(pin ? QStringLiteral("🔑 Kasa PIN var") : QStringLiteral("Kasa PIN yok"), bas,
                          pin ? Rol::basari : Rol::sonuk, QStringLiteral("pin")));
  h->addWidget(new QLabel(acik ? QStringLiteral("▴") : QStringLiteral("▾"), bas));
  y->addWidget(bas);
  if (yonetir) {
    // The main duty is not offered as an extra one. If nothing else is left, the whole row of
    // buttons is left out.
    QStringList adaylar;
    for (const QString &g : gorevler)
      if (g != gorev) adaylar << g;
    if (!adaylar.isEmpty()) {
      const QStringList &ek = c.ekGorevler;
      auto *r = _subeAkisi(w, 4);
      r->setObjectName(QStringLiteral("ekGorevler"));
      auto *r0 = new QWidget;
      auto *r0y = new QHBoxLayout(r0);
      r0y->setContentsMargins(8, 0, 0, 0);
      r0y->addWidget(_subeKucuk(QStringLiteral("ek görev:"), r0, Rol::ikincil));
      _subeEkle(r, r0);
      for (const QString &a : adaylar) {
        const bool verildi = ek.contains(a);
        auto *b = new QPushButton(a);
        b->setObjectName(QStringLiteral("ek:") + a);
        b->setProperty("verildi", verildi);
        ogeler::rol(b, verildi ? Rol::basariKutusu : Rol::sessiz,
                    QStringLiteral("QPushButton{border-radius:12px;padding:2px 10px;font-size:12px;%1}")
                        .arg(verildi ? QStringLiteral("font-weight:600;") : QString()));
        // Given and not given duties share one handler, since _calisanGorev adds or removes
        // according to the employee's current list.
        connect(b, &QPushButton::clicked, this,
                [this, c, a] { bilesenler::arkada(_calisanGorev(c, a), this); });
        _subeEkle(r, b);
      }
      y->addWidget(r);
    }
  }
  if (acik) {
    // The object name records whose card kart_ is. The same employee keeps the card through a
    // redraw; without this test each redraw would make a new one, which starts two reads and loses
    // its messages.
    if (!kart_ || kart_->objectName() != QStringLiteral("kart") + id) {
      if (kart_) kart_->deleteLater();
      std::optional<QString> yerAdi;
      // Looked up with contains so that a missing name stays empty and the card can write
      // "atanmamış" for it.
      if (yerAdlari_.contains(id)) yerAdi = yerAdlari_.value(id);
      kart_ = new CalisanKarti(kod_, c.id, yerAdi, yonetir, w);
      kart_->setObjectName(QStringLiteral("kart") + id);
    }
    // The kept card still has to move into the row just built, and show() is needed because
    // setParent hides it.
    kart_->setParent(w);
    y->addWidget(kart_);
    kart_->show();
  }
  return w;
}

void SubeAyrintisi::ciz() {
  // The positions editor and the open employee card keep their state.
  merkez_isleri::_govdeyiBirak(this, govde_, {kadro_, kart_});
  auto *g = new QWidget(this);
  auto *y = new QVBoxLayout(g);
  y->setContentsMargins(0, 12, 0, 0);
  y->setSpacing(16);
  govde_ = g;
  layout()->addWidget(g);
  // With no detail yet there is nothing to draw but the waiting text or the failure with its
  // retry. Everything below may rely on ayrinti_ being set.
  if (!ayrinti_) {
    y->addWidget(merkez_isleri::_ilkOkuma(
        hata_, [this] { bilesenler::arkada(_oku(), this); }, g));
    if (kart_) kart_->deleteLater();
    g->show();
    return;
  }
  const merkez_arka::SubeBilgisi &d = *ayrinti_;
  const bool yonetir = yonetiliyor();
  // Reached with a detail in hand, so this is the failure of a later read or change, shown above
  // the data that was kept.
  if (!hata_.isEmpty()) {
    auto *l = ayar_ortak::yazi(hata_, g, {}, QStringLiteral("hata"));
    ogeler::rol(l, Rol::hata);
    y->addWidget(l);
  }
  QList<QWidget *> kutular;
  // Each entry is a caption, the key used in the object name, and the value. The revenue alone is
  // formatted here; the other values are put in as they come.
  const QList<std::tuple<QString, QString, QString>> rakamlar{{"Bugünkü ciro", "net", para::tl0(d.net)},
                                                              {"Satış", "adet", d.adet},
                                                              {"Bekleyen sipariş", "bekleyen", d.bekleyen},
                                                              {"Açık kasa", "acikKasa", d.acikKasa},
                                                              {"Çalışan", "calisan", d.calisan}};
  for (const auto &[etiket, anahtar, deger] : rakamlar) {
    auto *k = new QFrame;
    k->setObjectName(QStringLiteral("rakam:") + anahtar);
    ogeler::rol(k, Rol::zemin, QStringLiteral("QFrame{border-radius:8px;}"));
    auto *ky = new QVBoxLayout(k);
    ky->setContentsMargins(10, 8, 10, 8);
    ky->addWidget(_subeKucuk(etiket, k, Rol::ikincil));
    ky->addWidget(ayar_ortak::yazi(deger, k, QStringLiteral("font-weight:600;"), QStringLiteral("deger")));
    kutular << k;
  }
  auto *iz = new SutunluIzgara(kutular, 5, 2, 640, 8, 8, g);
  iz->setObjectName(QStringLiteral("rakamlar"));
  y->addWidget(iz);
  QList<QWidget *> cihazlar;
  // Rows are made without a parent and handed over in a list; _subeBolumu places them and becomes
  // responsible for them.
  for (const merkez_arka::SubeCihazi &c : d.cihazlar) cihazlar << cihazSatiri(c, yonetir, nullptr);
  y->addWidget(_subeBolumu(
      QStringLiteral("Cihazlar ve girişler"),
      QStringLiteral(
          "İşletmeye giren hesapların cihazları. Yeni cihaz önce \"Giriş onayı\" ister; onaylanınca ekran "
          "türü seçilene ya da \"Cihazı aç\" denene kadar boş ekranda bekler. Ekran türü cihazın açacağı "
          "ekranı seçer, hesabı değiştirmez (kişilerin görevleri aşağıda); işletmede çalışan kişi kendi "
          "sorumlu hesabıyla girer (aşağıda Hesaplar), Merkez hesabı işletmeye verilmez."),
      cihazlar, QStringLiteral("Cihaz yok."), g));
  const QStringList &gorevler = d.gorevler;
  QList<QWidget *> calisanlar;
  bool kartVar = false;
  for (const merkez_arka::SubeCalisani &c : d.calisanlar) {
    calisanlar << calisanSatiri(c, gorevler, yonetir, nullptr);
    kartVar = kartVar || acikCalisan_ == c.kimlik;
  }
  // No row has taken the card, because its employee was closed or is no longer in the list. Having
  // been kept out of the old body, it would otherwise remain as a child without a place.
  if (!kartVar && kart_) {
    kart_->deleteLater();
    kart_ = nullptr;
  }
  QWidget *kadro = nullptr;
  if (yonetir) {
    // Made once and then reused, so unsaved work in it survives a redraw. Its callback reads the
    // position names again, which refreshes the badges. When the right to manage is lost, the
    // branch below removes it.
    if (!kadro_)
      kadro_ = new Kadro(
          kod_, [this] { bilesenler::arkada(_kadroOku(), this); }, this);
    kadro = kadro_;
    kadro_->show();
  } else if (kadro_) {
    kadro_->deleteLater();
    kadro_ = nullptr;
  }
  y->addWidget(_subeBolumu(
      QStringLiteral("Çalışanlar ve görevler"),
      QStringLiteral("İsme dokunun: profil, program, bu ayın mesaileri ve özeti. Ek görev (ör. reyon "
                     "görevlisine \"Kasiyer\") tıklayarak verilir; Kasa PIN'i işletmenin Çalışanlar "
                     "bölümünden."),
      calisanlar, QStringLiteral("Çalışan kaydı yok."), g, kadro, false));
  if (yonetir) {
    y->addWidget(ayar_ortak::yazi(QStringLiteral("Hesaplar (sorumlular)"), g,
                                  QStringLiteral("font-size:15px;font-weight:600;")));
    // The accounts part can be null, and the heading then stands alone.
    if (QWidget *k = merkez_yerlesimi::kullanicilar(kod_, g)) y->addWidget(k);
  }
  g->show();
}

// ---------------------------------------------------------------- employee card

CalisanKarti::CalisanKarti(QString kod, Json id, std::optional<QString> yerAdi, bool yonetir, QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), id_(std::move(id)), yerAdi_(std::move(yerAdi)), yonetir_(yonetir) {
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 0);
  y->addWidget(ayar_ortak::cizgi(this));
  // The first draw has neither employee nor report and shows the waiting text; the reads then
  // finish in either order, each followed by a draw.
  ciz();
  bilesenler::arkada(calisanOku(), this);
  bilesenler::arkada(raporOku(), this);
}

QCoro::Task<> CalisanKarti::calisanOku() {
  QPointer<CalisanKarti> ben(this);
  QCoro::Task<std::optional<merkez_arka::KartCalisani>> is = merkez_arka::kartCalisani(kod_, id_);
  // Two layers of optional: the outer one is empty when the read failed, the inner one when the
  // read worked but the employee was not found.
  std::optional<std::optional<merkez_arka::KartCalisani>> c =
      co_await bilesenler::Yazim::yap(ben, std::move(is));
  if (!c) co_return;
  // Set even when no employee came back. It lets ciz() tell a finished read without a result from
  // one still running, which calisan_ alone cannot do.
  okundu_ = true;
  calisan_ = std::move(*c);
  ciz();
}

QCoro::Task<> CalisanKarti::raporOku() {
  QPointer<CalisanKarti> ben(this);
  std::optional<merkez_arka::CalisanRaporu> r;
  try {
    // Month and employee are settled when the request is made, and the card asks once in its life;
    // one left open past the end of a month keeps the old report.
    r = co_await merkez_arka::calisanRaporu(kod_, merkez_subeler::turkiyeAyi(_kartSaati()()), id_);
  } catch (...) {
    // A month without a report reads as a month without shifts.
    co_return;
  }
  if (!ben) co_return;
  rapor_ = std::move(r);
  ciz();
}

QCoro::Task<> CalisanKarti::_mudurAta() {
  if (!calisan_) co_return;
  QPointer<CalisanKarti> ben(this);
  // Both earlier results are wiped and drawn away before the request, so an old success is not
  // taken for the answer to this click.
  hata_.clear();
  mesaj_.clear();
  ciz();
  // A copy, since the name is needed after the wait and calisan_ may have been replaced by then.
  const merkez_arka::KartCalisani c = *calisan_;
  QCoro::Task<> is = mudurler::mudurAta(kod_, c.telefon);
  // A failed request ends here, so the message about the sent invitation appears only after it has
  // gone through.
  if (!co_await bilesenler::Yazim::yap(ben, std::move(is))) co_return;
  mesaj_ =
      c.adSoyad + QStringLiteral(
                      " kişisine \"müdür / şube sorumlusu olarak atandınız\" mesajı gitti; Velnora'da kabul "
                      "edince yetki açılır.");
  ciz();
}

void CalisanKarti::ciz() {
  merkez_isleri::_govdeyiBirak(this, govde_);
  auto *g = new QFrame(this);
  g->setObjectName(QStringLiteral("kartGovdesi"));
  ogeler::rol(g, Rol::zemin, QStringLiteral("QFrame#kartGovdesi{border-radius:0;font-size:12px;}"));
  auto *y = new QVBoxLayout(g);
  y->setContentsMargins(12, 12, 12, 12);
  y->setSpacing(12);
  govde_ = g;
  layout()->addWidget(g);
  if (!calisan_) {
    // Read, but the list has no such employee (gone since the branch was
    // read): said so, never "Yükleniyor…".
    y->addWidget(merkez_isleri::_okumaDurumu(
        okundu_, hata_, QStringLiteral("Çalışan bulunamadı."),
        [this] {
          hata_.clear();
          bilesenler::arkada(calisanOku(), this);
        },
        g, QStringLiteral("yukleniyor")));
    g->show();
    return;
  }
  const merkez_arka::KartCalisani &c = *calisan_;
  // Builds a caption over its value without a parent; the grid below takes these over. The object
  // name is the key by which a field can be found.
  auto alan = [](const QString &etiket, const QString &deger, bool kalin, const QString &ad) {
    auto *w = new QWidget;
    w->setObjectName(ad);
    auto *wy = new QVBoxLayout(w);
    wy->setContentsMargins(0, 0, 0, 0);
    wy->setSpacing(0);
    wy->addWidget(_subeKucuk(etiket, w, Rol::ikincil));
    auto *v = ayar_ortak::yazi(
        deger, w,
        kalin ? QStringLiteral("font-size:12px;font-weight:bold;") : QStringLiteral("font-size:12px;"),
        QStringLiteral("deger"));
    wy->addWidget(v);
    return static_cast<QWidget *>(w);
  };
  const QString &calisma = c.calisma;
  // The dash remains for any kind of employment other than the two named below. The insurance
  // start is added only when it is known.
  QString cal = QStringLiteral("—");
  if (calisma == QLatin1String("sigortali")) {
    cal = QStringLiteral("Sigortalı");
    if (c.sigortaBaslangic) cal += QStringLiteral(" · ") + *c.sigortaBaslangic;
  } else if (calisma == QLatin1String("esnaf")) {
    cal = QStringLiteral("Esnaf");
  }
  const QString &ise = c.iseBaslama;
  QList<QWidget *> alanlar{alan(QStringLiteral("Çalışan No"), c.no, true, QStringLiteral("no")),
                           alan(QStringLiteral("Görev yeri"), yerAdi_.value_or(QStringLiteral("atanmamış")),
                                true, QStringLiteral("yer")),
                           alan(QStringLiteral("Tür"), c.tur, false, QStringLiteral("tur")),
                           alan(QStringLiteral("Telefon"), c.telefon, false, QStringLiteral("telefon")),
                           alan(QStringLiteral("Çalışma"), cal, false, QStringLiteral("calisma")),
                           alan(QStringLiteral("İşe başlama"), ise.isEmpty() ? QStringLiteral("—") : ise,
                                false, QStringLiteral("iseBaslama"))};
  y->addWidget(new SutunluIzgara(alanlar, 3, 1, 640, 16, 4, g));
  auto baslik = [&](const QString &m) {
    y->addWidget(ayar_ortak::yazi(m, g, QStringLiteral("font-size:12px;font-weight:600;")));
  };
  baslik(QStringLiteral("Haftalık program"));
  y->addWidget(
      _subeKucuk(merkez_subeler::programYazisi(c.program), g, Rol::metin, QStringLiteral("program")));
  // A running shift is present only while the employee is at work; otherwise the line is left out.
  // The Turkish "beri" needs an ending on the word before it that fits its sound, so the helper is
  // given the very text that is shown.
  if (c.mesai) {
    const QString bas = merkez_subeler::_tarih(c.mesai->baslangic);
    y->addWidget(_subeKucuk(QStringLiteral("● Şu an mesaide: ") + bas + metin::ayrilmaEki(bas) +
                                QStringLiteral(" beri (") + merkez_subeler::_sure(c.mesai->dk) +
                                QStringLiteral(")"),
                            g, Rol::basari, QStringLiteral("mesaide")));
  }
  baslik(QStringLiteral("Bu ay"));
  // The same line covers three cases: the report is not read yet, its read failed, or the month
  // has none. A report that arrives later replaces it through the next ciz().
  if (!rapor_) {
    y->addWidget(_subeKucuk(QStringLiteral("Bu ay mesai yok."), g, Rol::metin, QStringLiteral("ay")));
  } else {
    const merkez_arka::CalisanRaporu &r = *rapor_;
    // The counts and the late minutes arrive as text and go in unchanged; the worked time and the
    // overtime are minutes and pass through _sure, so 125 reads "2 sa 5 dk".
    y->addWidget(_subeKucuk(r.mesai + QStringLiteral(" mesai · ") + merkez_subeler::_sure(r.dk) +
                                QStringLiteral(" · geç kalma ") + r.gec + QStringLiteral(" kez (") + r.gecDk +
                                QStringLiteral(" dk) · ek mesai ") + merkez_subeler::_sure(r.ekDk) +
                                QStringLiteral(" · hakediş ") + para::tl0(r.hakedis),
                            g, Rol::metin, QStringLiteral("ay")));
    for (const QString &m : merkez_subeler::sonMesailer(r.mesailer))
      y->addWidget(_subeKucuk(m, g, Rol::metin, QStringLiteral("mesai")));
  }
  // Offered for an insured employee alone, and only to someone who manages the branch; for others
  // the button is not drawn at all.
  if (yonetir_ && calisma == QLatin1String("sigortali")) {
    auto *b = new QPushButton(QStringLiteral("Müdür / şube sorumlusu olarak ata"), g);
    b->setObjectName(QStringLiteral("mudurAta"));
    ogeler::rol(b, Rol::birincil, QStringLiteral("QPushButton{border-radius:8px;padding:6px 14px;}"));
    connect(b, &QPushButton::clicked, this, [this] { bilesenler::arkada(_mudurAta(), this); });
    y->addWidget(b, 0, Qt::AlignLeft);
  }
  if (!mesaj_.isEmpty())
    y->addWidget(_subeKucuk(QStringLiteral("✓ ") + mesaj_, g, Rol::basari, QStringLiteral("mesaj")));
  // Concerns failures after the employee was read, such as an appointment that did not go through.
  // Before that, the early return above shows hata_ in its own way.
  if (!hata_.isEmpty()) y->addWidget(_subeKucuk(hata_, g, Rol::hata, QStringLiteral("hata")));
  g->show();
}
