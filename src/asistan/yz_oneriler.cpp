/*
 * Shows the AI's pending suggestions as cards and carries out the user's decision on each. Loading
 * fetches the recent suggestions, looks up what a courier's day holds now, and hands both to a
 * drawing step that rebuilds the cards from scratch. A click goes through one runner, which blocks
 * the buttons, awaits the approval or rejection, and then reloads the list or shows the failure's
 * text. An approval branches by kind: some make the change here and record the decision after it,
 * some leave both to the server, and a job ad records first and then opens a form. A process-wide
 * map of changes already made keeps a failed record from repeating a change. Coroutines hold a
 * guarded pointer to the widget, since it may be destroyed while they wait.
 */
#include "asistan/yz_oneriler.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

#include "asistan/asistan_arka.h"
#include "asistan/isletme_yz_ortak.h"
#include "ortak/ayar_parcalari/isletme_ayar_cihazlar.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/isletme_ekleri.h"
#include "ortak/ogeler/rol.h"
#include "platform/hatalar.h"
#include "tema/tema.h"
#include "veri/firma.h"
#include "veri/mesai_islem.h"
#include "zemvar/deger.h"
#include "zemvar/mesai.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

namespace yz_oneri {

// Builds the plain-text description of one web shop change; the caller escapes it. A missing price
// shows as "-", and the old price with its arrow appears only when the change carries one. An
// operation that matches none of the names tested falls through to the last text, taking the
// product off sale.
QString degisiklikMetni(const asistan_arka::SiteDegisikligi &c) {
  const QString &islem = c.islem;
  if (islem == QLatin1String("fiyat")) {
    QString s = QStringLiteral("fiyatı ");
    if (c.eskiFiyatVar)
      s += para::varsa(c.eskiFiyat, para::tlKisa, QStringLiteral("-")) + QStringLiteral(" → ");
    return s + para::varsa(c.fiyat, para::tlKisa, QStringLiteral("-"));
  }
  if (islem == QLatin1String("indirim")) {
    QString s =
        QStringLiteral("kampanya: ") + para::varsa(c.indirimliFiyat, para::tlKisa, QStringLiteral("-"));
    // One known end is enough to show the span, and the open end becomes "…": a start of
    // 2024-05-01 without an end gives "(2024-05-01 – …)". With neither end the brackets are left
    // out.
    if (c.baslangic || c.bitis)
      s += QStringLiteral(" (") + c.baslangic.value_or(QStringLiteral("…")) + QStringLiteral(" – ") +
           c.bitis.value_or(QStringLiteral("…")) + QLatin1Char(')');
    return s;
  }
  if (islem == QLatin1String("indirim_kaldir")) return QStringLiteral("kampanyayı kaldır");
  if (islem == QLatin1String("ekle"))
    return QStringLiteral("siteye ekle (") + para::varsa(c.fiyat, para::tlKisa, QStringLiteral("-")) +
           QLatin1Char(')');
  return QStringLiteral("yayından kaldır (taslağa al)");
}

// The card's heading for a kind. A kind missing from the table is shown under its raw name, so a
// new kind still gets a readable card.
QString baslik(const QString &tur) {
  static const QMap<QString, QString> b = {
      {"mesai_programi", "Mesai programı değişikliği"},
      {"kuryeye_mesaj", "Kuryeye mesaj"},
      {"ilan", "Kurye ilanı"},
      {"kanal_secimi", "Satış kanalları seçimi"},
      {"atama_kurali", "Otomatik atama kuralı (sizin alışkanlığınızdan)"},
      {"dis_site", "Kendi sitenizde değişiklik"},
      {"sikayet", "Müşteri şikâyeti"},
      {"otomatik_ac", "Otomatik atamayı açma"},
      {"ice_aktarim", "Dosyadan aktarım"},
      {"masa_plani", "Masa planı"},
      {"yogunluk_ayari", "Gereken çalışan hesabı"},
      {"gider", "Gider (fişten)"},
  };
  return b.value(tur, tur);
}

QString retAdi(const QString &tur) {
  return tur == QLatin1String("sikayet") ? QStringLiteral("İşlem gerekmez") : QStringLiteral("Reddet");
}

// Tells whether approval needs the risk box ticked first. Both the data type and the kind must say
// it is a channel choice; the level tied to the platform needs no consent, and any other level
// needs it only when the business works with a platform. The card's approve button and the
// checkbox both rely on this answer, so they must keep using the same test.
bool riskGerekli(const asistan_arka::Oneri &oneri) {
  const auto *k = oneri.veriMi<asistan_arka::KanalOnerisi>();
  if (!k || oneri.tur != QLatin1String("kanal_secimi")) return false;
  if (k->seviye == QLatin1String("platforma_bagli")) return false;
  return k->platformVar;
}

// Accepts one to twenty digits from 0 to 9. An empty text, a leading plus or a slash fails, which
// matters because the value becomes part of a database path.
bool telGecerli(const QString &tel) {
  static const QRegularExpression re(QStringLiteral("^[0-9]{1,20}$"));
  return re.match(tel).hasMatch();
}

// The day must be spelled exactly as in the shared list of day names, because it is used as a key
// in the stored program.
bool gunGecerli(const QString &gun) { return mesai::gunAdlari().contains(gun); }

}  // namespace yz_oneri

namespace {

QString _bolumAdi(const QString &b) {
  static const QMap<QString, QString> m = {{"kurye", "Kurye"},
                                           {"mutfak", "Mutfak"},
                                           {"salon", "Salon"},
                                           {"kasa", "Kasa"},
                                           {"hazirlik", "Hazırlık"},
                                           {"saha", "Saha"},
                                           {"talep", "Gelen iş (ön büro)"}};
  return m.value(b, b);
}

// Escapes text for the rich-text labels. Any value from a suggestion has to pass through here
// before it is joined to markup, or its "<" and "&" would be read as HTML.
QString _e(const QString &s) { return s.toHtmlEscaped(); }

// Makes one wrapping detail line. The text is taken as HTML and not escaped here, so callers
// escape the variable parts themselves.
QLabel *_satir(const QString &html, QWidget *ust, ogeler::Rol rol = ogeler::Rol::metin) {
  auto *l = new QLabel(ust);
  l->setObjectName(QStringLiteral("ayrintiSatiri"));
  l->setTextFormat(Qt::RichText);
  l->setWordWrap(true);
  l->setText(html);
  ogeler::rol(l, rol, QStringLiteral("font-size:13px;"));
  return l;
}

QString _gri(const QString &html) {
  return QStringLiteral("<span style=\"opacity:0.7\">") + html + QStringLiteral("</span>");
}

// Suggestions whose change went through but whose decision could not be
// recorded: approving them again records the decision only, for the
// program's run, so that no change (an import) runs twice.
QMap<qint64, QString> &_yapilanlar() {
  // Maps a suggestion's id to the success message to show once its decision is recorded. Being a
  // function static, it is shared by every instance of the widget and survives its destruction,
  // but not a restart of the program.
  static QMap<qint64, QString> m;
  return m;
}

// "Kurye No 7: pazartesi programı kaydedildi" and what follows.
QString _kaydedildi(const asistan_arka::ProgramOnerisi &d, const QString &ek) {
  return QStringLiteral("Kurye No ") + d.kuryeNo + QStringLiteral(": ") + d.gun +
         QStringLiteral(" programı kaydedildi") + ek + QLatin1Char('.');
}

}  // namespace

// Starts hidden, since there is nothing to show until a load finds suggestions. The two reads run
// side by side without being awaited, and either may finish first; each redraws when it has its
// result.
YzOnerileri::YzOnerileri(QString kod, IlanVer ilanVer, QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), ilanVer_(std::move(ilanVer)) {
  setObjectName(QStringLiteral("YzOnerileri"));
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  hide();
  yukle();
  siteOku();
}

YzOnerileri::~YzOnerileri() = default;

// Finds a card by the object name that the drawing step gives it. The result is null before the
// first drawing, while the list is empty and for an unknown id, and it is valid only until the
// next redraw replaces the cards.
QWidget *YzOnerileri::kart(qint64 id) const {
  return govde_ ? govde_->findChild<QWidget *>(QStringLiteral("oneri_") + QString::number(id)) : nullptr;
}

// The tick is kept by id outside the checkbox, because the redraw that follows builds a new one.
// That redraw is what enables or disables the card's approve button.
void YzOnerileri::riskAyarla(qint64 id, bool isaretli) {
  if (isaretli)
    riskler_.insert(id);
  else
    riskler_.remove(id);
  ciz();
}

// Learns whether the business has a web shop and whether it is linked. Suggestions can be drawn
// before this is known.
QCoro::Task<> YzOnerileri::siteOku() {
  QPointer<YzOnerileri> ben(this);
  std::optional<asistan_arka::KendiSite> site;
  try {
    const Json c = co_await asistan_arka::kendiSitem(kod_);
    site = asistan_arka::kendiSite(c);
  } catch (...) {
    // The own web shop stays unknown: a change list then offers the manual path.
    co_return;
  }
  // The widget is tested before any member is touched, as it may have been closed during the wait.
  // A reply without a shop leaves the field unset.
  if (!ben || !site) co_return;
  site_ = site;
  // The approve button's label and the note under a change list depend on the shop, so cards drawn
  // earlier have to be rebuilt.
  ciz();
}

// Reloads the suggestions and, for those about a courier's hours, what is stored for that day now.
// Results are gathered in locals and become visible together at the end, so a redraw during the
// waits still shows the old, consistent list.
QCoro::Task<> YzOnerileri::yukle() {
  QPointer<YzOnerileri> ben(this);
  const QString kod = kod_;
  // The cut-off is thirty days before now: 30 × 86,400,000 ms = 2,592,000,000 ms. It is passed on
  // as a UTC time in ISO form.
  const QString sinir = QDateTime::fromMSecsSinceEpoch(isletme_yz_ortak::simdiMs() - 2592000000LL, Qt::UTC)
                            .toString(Qt::ISODateWithMs);
  QList<asistan_arka::Oneri> satirlar;
  try {
    satirlar = co_await asistan_arka::oneriKayitlari(kod, sinir);
  } catch (...) {
    // A failed load keeps the last list on screen, silently.
    if (ben) Q_EMIT ben->yuklemeBitti();
    // The finishing signal goes out on failure too, so a listener waiting for it is not left
    // hanging. The method ends normally, and an awaiting caller sees no exception.
    co_return;
  }
  if (!ben) co_return;
  QMap<qint64, QString> programlar;
  for (const asistan_arka::Oneri &o : satirlar) {
    const auto *v = o.veriMi<asistan_arka::ProgramOnerisi>();
    if (!v) continue;
    const QString tel = v->tel, gun = v->gun;
    const bool araci = v->araci;
    // This text stays when the key or day is not valid, the read fails, or nothing is stored for
    // the day. The card is still drawn in all of these cases.
    QString metin = araci ? QStringLiteral("kayıt yok") : QStringLiteral("kayıtlı program yok");
    // A key or day the tree does not know is never turned into a path.
    if (yz_oneri::telGecerli(tel) && yz_oneri::gunGecerli(gun)) {
      if (araci) {
        std::optional<mesai::GunSaati> d;
        try {
          d = co_await asistan_arka::araciKuryeGunu(kod, tel, gun);
        } catch (...) {
          // A failed read counts as no value.
          d.reset();
        }
        // Tested after each read inside the loop, because every wait is another chance for the
        // widget to be destroyed.
        if (!ben) co_return;
        // An agency courier's day off is stored as the word "izin" in place of the start time, not
        // as a flag. Otherwise the two times are joined, so 09:00 and 18:00 give "09:00–18:00".
        if (d)
          metin = d->baslangic == QLatin1String("izin") ? QStringLiteral("izin")
                                                        : d->baslangic + QStringLiteral("–") + d->bitis;
      } else {
        std::optional<mesai::HaftalikProgram> p;
        try {
          p = co_await Mesai::programiGetir(kod, tel);
        } catch (...) {
          // A failed read counts as no program.
          p.reset();
        }
        if (!ben) co_return;
        // An own courier's program may exist without this day, in which case the default text
        // remains. Here a day off is a flag, and the hours beside it are ignored.
        if (p && p->contains(gun)) {
          const MesaiGunu g = p->value(gun);
          metin = g.izin ? QStringLiteral("izin") : g.baslangic + QStringLiteral("–") + g.bitis;
        }
      }
    }
    programlar.insert(o.id, metin);
  }
  // List and current hours are replaced with no wait between them, so the drawing step never pairs
  // new suggestions with old programs.
  oneriler_ = satirlar;
  programlar_ = programlar;
  yuklendi_ = true;
  ciz();
  Q_EMIT yuklemeBitti();
}

// The approve button's label. It shows progress only on the card whose approval is running: with a
// busy key of "o7", the card with id 7 changes and the others keep their usual text.
QString YzOnerileri::onayAdi(const QString &tur, qint64 id) const {
  if (mesgul_ == QStringLiteral("o") + QString::number(id)) return QStringLiteral("Uygulanıyor…");
  if (tur == QLatin1String("kuryeye_mesaj")) return QStringLiteral("Onayla ve gönder");
  if (tur == QLatin1String("ilan")) return QStringLiteral("Onayla, ilan formunu aç");
  if (tur == QLatin1String("kanal_secimi")) return QStringLiteral("Onayla ve kaydet");
  if (tur == QLatin1String("sikayet")) return QStringLiteral("Eksiği gönder");
  // The label tells who makes the change. With a linked shop the program applies it; with an
  // unlinked or still unknown shop the user does it by hand and confirms.
  if (tur == QLatin1String("dis_site"))
    return site_ && site_->bagli ? QStringLiteral("Onayla, siteme uygula") : QStringLiteral("Yaptım");
  return QStringLiteral("Onayla ve uygula");
}

// Runs one approval or rejection and shows its outcome. A non-empty busy key disables the buttons
// on every card while it lasts, so a second decision cannot be started from them. The task is
// received by value and therefore lives in this coroutine's frame for the whole wait.
QCoro::Task<> YzOnerileri::calistir(QString anahtar,
                                    std::function<QCoro::Task<std::optional<QString>>()> is) {
  QPointer<YzOnerileri> ben(this);
  mesgul_ = anahtar;
  sonuc_.clear();
  ciz();
  bool tamam = true;
  try {
    const std::optional<QString> m = co_await is();
    if (!ben) co_return;
    // No text means success with nothing to report, as after a job ad; the result line is then
    // left out.
    if (m) sonuc_ = *m;
  } catch (...) {
    if (!ben) co_return;
    // Exceptions end here and become the result line. This is why the approval methods can report
    // a problem simply by throwing a readable text.
    sonuc_ = paketler::hataMetni(std::current_exception());
    tamam = false;
  }
  // Reloading after success drops or updates the decided card. After a failure the old list stays,
  // so the user can try the same card again.
  if (tamam) co_await yukle();
  if (!ben) co_return;
  // The key is cleared only after the reload, which keeps the buttons disabled until the fresh
  // list is on screen. The second redraw is needed to enable them again.
  mesgul_.clear();
  ciz();
}

// Records a decision and announces it. A database failure is rethrown with only its readable part;
// other exceptions pass through unchanged.
QCoro::Task<> YzOnerileri::karar(asistan_arka::Oneri oneri, QString karar) {
  try {
    co_await asistan_arka::oneriKarari(std::move(oneri), karar);
  } catch (const VeritabaniHatasi &h) {
    // The lazy match stops at the first code and also spans line breaks before it. A message like
    // "error: YZ: Kayıt yok" becomes "Kayıt yok", and one without a code is kept whole.
    static const QRegularExpression re(QStringLiteral("^.*?(YETKI|YZ):\\s*"),
                                       QRegularExpression::DotMatchesEverythingOption);
    QString m = h.mesaj;
    const auto e = re.match(m);
    if (e.hasMatch()) m.remove(0, e.capturedLength());
    throw std::runtime_error(m.toStdString());
  }
  // Raised only after the record succeeded, so that whoever watches this counter learns of real
  // changes only.
  isletme_yz_ortak::yzOneriDegisti().artir();
}

// Rejects a suggestion. A complaint is closed through its own call and does not go through the
// usual recording; the other kinds are marked "reddedildi".
QCoro::Task<std::optional<QString>> YzOnerileri::reddet(asistan_arka::Oneri oneri) {
  if (const auto *s = oneri.veriMi<asistan_arka::SikayetOnerisi>()) {
    try {
      // The false closes the complaint without a free order; the approval path makes the same call
      // with true.
      asistan_arka::SikayetOnerisi sikayet = *s;
      (void)co_await asistan_arka::sikayetKarari(kod_, std::move(sikayet), false);
    } catch (...) {
      throw std::runtime_error(
          isletme_yz_ortak::temiz(std::current_exception(), QStringLiteral("SIKAYET")).toStdString());
    }
    // The usual recording step would raise this counter, but a complaint bypasses it, so it is
    // raised here.
    isletme_yz_ortak::yzOneriDegisti().artir();
    co_return QStringLiteral("Şikâyet kapatıldı.");
  }
  const QString k = QStringLiteral("reddedildi");
  co_await karar(oneri, k);
  co_return QStringLiteral("Öneri reddedildi.");
}

// Rebuilds the whole content from the members: suggestions, risk ticks, busy key, result text and
// shop. Anything that must survive a redraw has to live in a member, not in a card's widgets.
void YzOnerileri::ciz() {
  // The message editors outlive the cards they stand in.
  for (const auto &e : std::as_const(duzenleyiciler_))
    if (e) e->setParent(this), e->hide();
  // The old body may go only after the editors above have been moved to this widget. Qt deletes
  // children with their parent, so the other order would lose the user's corrected messages.
  if (govde_) bilesenler::cikarSonraSil(govde_);
  govde_ = nullptr;
  // With no suggestions the widget takes no space on the page and no body is built.
  setVisible(!oneriler_.isEmpty());
  if (oneriler_.isEmpty()) return;
  govde_ = new QWidget(this);
  auto *v = new QVBoxLayout(govde_);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(8);
  auto *b = new QLabel(QStringLiteral("Onayınızı bekleyen öneriler"), govde_);
  ogeler::rol(b, ogeler::Rol::metin, QStringLiteral("font-weight:500;font-size:15px;"));
  v->addWidget(b);
  for (const asistan_arka::Oneri &o : std::as_const(oneriler_)) {
    const qint64 id = o.id;
    const QString &tur = o.tur;
    auto *kart = new QFrame(govde_);
    // The name has two uses: the lookup by id searches for it, and the style below selects by it.
    kart->setObjectName(QStringLiteral("oneri_") + QString::number(id));
    // Selecting by object name limits the rounded border to the card itself; a bare rule would
    // also reach the widgets inside it.
    ogeler::rol(kart, ogeler::Rol::uyariKutusu,
                QStringLiteral("#%1{border-radius:10px;}").arg(kart->objectName()));
    auto *kv = new QVBoxLayout(kart);
    kv->setContentsMargins(12, 10, 12, 10);
    kv->setSpacing(6);
    const QString &olusturma = o.olusturma;
    // The creation time may come with or without milliseconds, so both forms are tried. If neither
    // fits, an empty value is passed to the formatter in place of a time.
    QDateTime z = QDateTime::fromString(olusturma, Qt::ISODateWithMs);
    if (!z.isValid()) z = QDateTime::fromString(olusturma, Qt::ISODate);
    auto *baslik = _satir(
        QStringLiteral("<b>") + _e(yz_oneri::baslik(tur)) + QStringLiteral("</b>") +
            _gri(QStringLiteral("<small>&nbsp;&nbsp;#") + QString::number(id) + QStringLiteral(" · ") +
                 _e(isletme_ayar_cihazlar::tarihSaat(z.isValid() ? Json(z.toMSecsSinceEpoch()) : Json())) +
                 QStringLiteral("</small>")),
        kart, ogeler::Rol::uyari);
    baslik->setObjectName(QStringLiteral("oneriBasligi"));
    kv->addWidget(baslik);
    auto *ayr = new QWidget(kart);
    ayr->setObjectName(QStringLiteral("ayrinti"));
    auto *av = new QVBoxLayout(ayr);
    av->setContentsMargins(0, 0, 0, 0);
    av->setSpacing(4);
    for (QWidget *w : ayrinti(o, ayr)) {
      av->addWidget(w);
      w->show();
    }
    kv->addWidget(ayr);
    const QString &gerekce = o.gerekce;
    if (!gerekce.isEmpty()) {
      auto *g = _satir(_gri(QStringLiteral("Gerekçe: ") + _e(gerekce)), kart);
      g->setObjectName(QStringLiteral("gerekce"));
      kv->addWidget(g);
    }
    auto *dugmeler = new QHBoxLayout;
    auto *onay = new QPushButton(onayAdi(tur, id), kart);
    onay->setObjectName(QStringLiteral("onayla"));
    ogeler::rol(onay, ogeler::Rol::birincil);
    // Approval needs two things: nothing is running, and the risk is accepted where that is
    // required. Rejecting never needs the risk box.
    onay->setEnabled(mesgul_.isEmpty() && (!yz_oneri::riskGerekli(o) || riskler_.contains(id)));
    auto *ret = new QPushButton(yz_oneri::retAdi(tur), kart);
    ret->setObjectName(QStringLiteral("reddet"));
    ogeler::rol(ret, ogeler::Rol::sessiz);
    ret->setEnabled(mesgul_.isEmpty());
    // The handlers hold a guarded pointer and their own copy of the suggestion. A reload may
    // replace the list while the task runs, so a reference into it would dangle.
    QPointer<YzOnerileri> ben(this);
    connect(onay, &QPushButton::clicked, this, [ben, o, id] {
      if (!ben) return;
      // The prefix separates the two actions on one card: "o7" approves and "r7" rejects. Both
      // block the buttons, but only the first changes the approve label.
      ben->calistir(QStringLiteral("o") + QString::number(id),
                    [ben, o]() -> QCoro::Task<std::optional<QString>> { return ben->onayla(o); });
    });
    connect(ret, &QPushButton::clicked, this, [ben, o, id] {
      if (!ben) return;
      ben->calistir(QStringLiteral("r") + QString::number(id),
                    [ben, o]() -> QCoro::Task<std::optional<QString>> { return ben->reddet(o); });
    });
    dugmeler->addWidget(new OnayDugmesi(onay, kart));
    dugmeler->addWidget(new OnayDugmesi(ret, kart));
    dugmeler->addStretch();
    kv->addLayout(dugmeler);
    v->addWidget(kart);
  }
  if (!sonuc_.isEmpty()) {
    auto *s = _satir(_e(sonuc_), govde_, ogeler::Rol::ikincil);
    s->setObjectName(QStringLiteral("sonuc"));
    v->addWidget(s);
  }
  duzen_->addWidget(govde_);
  govde_->show();
}

namespace {

// An import: the row count and target, the first twenty rows, what is left out.
QList<QWidget *> _iceAktarimAyrintisi(const asistan_arka::IceAktarimOnerisi &veri, QWidget *ust) {
  QList<QWidget *> l;
  // Two targets are named and any other is taken as table bills.
  const QString &hedef = veri.hedef;
  const QString hedefMetni = hedef == QLatin1String("urunler")
                                 ? QStringLiteral("ürün listesine")
                                 : (hedef == QLatin1String("paketler") ? QStringLiteral("paket geçmişine")
                                                                       : QStringLiteral("masa hesaplarına"));
  QString ilk = QStringLiteral("<b>") + QString::number(veri.satirSayisi) + QStringLiteral("</b> satır · ") +
                _e(hedefMetni);
  if (!veri.dosya.isEmpty()) ilk += _gri(QStringLiteral(" · ") + _e(veri.dosya));
  l << _satir(ilk, ust);
  auto *k = new QScrollArea(ust);
  k->setObjectName(QStringLiteral("aktarimSatirlari"));
  k->setWidgetResizable(true);
  // A long preview scrolls inside this height so that one import cannot fill the page.
  k->setMaximumHeight(192);
  // Created without a parent because the scroll area takes ownership when the widget is set.
  auto *ic = new QWidget;
  auto *iv = new QVBoxLayout(ic);
  iv->setContentsMargins(6, 4, 6, 4);
  for (const auto &satir : veri.ilkSatirlar) {
    QStringList alanlar;
    for (const auto &[ad, deger] : satir)
      alanlar << _gri(_e(ad) + QLatin1Char(':')) + QLatin1Char(' ') + _e(deger);
    auto *s = _satir(alanlar.join(QStringLiteral("&nbsp;&nbsp; ")), ic);
    s->setObjectName(QStringLiteral("aktarimSatiri"));
    iv->addWidget(s);
  }
  k->setWidget(ic);
  l << k;
  // The rest is counted against a preview of twenty rows: 57 rows add "… ve 37 satır daha", while
  // exactly 20 add no line.
  if (veri.satirSayisi > 20)
    l << _satir(_gri(QStringLiteral("… ve ") + QString::number(veri.satirSayisi - 20) +
                     QStringLiteral(" satır daha")),
                ust);
  l << _satir(
      _gri(QStringLiteral("Müşteri adı / telefon / adres aktarılmaz. Onaylayınca eklenir; Ayarlar › Başka "
                          "sistemden aktar'tan geri alınabilir.")),
      ust);
  return l;
}

// A complaint: the customer's words, the channel and contact, what approving does.
QList<QWidget *> _sikayetAyrintisi(const asistan_arka::SikayetOnerisi &veri, QWidget *ust) {
  QList<QWidget *> l;
  auto *m = _satir(QStringLiteral("\"") + _e(veri.metin) + QStringLiteral("\""), ust);
  ogeler::rol(m, ogeler::Rol::yuzey, QStringLiteral("padding:6px;border-radius:6px;"));
  l << m;
  static const QMap<QString, QString> kanallar = {
      {"whatsapp", "WhatsApp"}, {"telefon", "Telefon"}, {"site", "Site"}, {"mahalle", "Velnora"}};
  const QString &kanal = veri.kanal;
  // A channel without a display name is shown as stored. Customer, phone, order and products are
  // optional and leave no gap when absent.
  QString s = _e(kanallar.value(kanal, kanal));
  if (veri.musteri) s += QStringLiteral(" · ") + _e(*veri.musteri);
  if (veri.telefon) {
    const QString &tel = *veri.telefon;
    // The number is percent-encoded for the link and HTML-escaped for display, as each place has
    // its own special characters. The plus sign belongs to the visible text only.
    s += QStringLiteral(" · <a href=\"https://wa.me/") + QString::fromLatin1(QUrl::toPercentEncoding(tel)) +
         QStringLiteral("\">+") + _e(tel) + QStringLiteral("</a>");
  }
  if (veri.siparis) s += QStringLiteral(" · sipariş ") + _e(*veri.siparis);
  if (veri.urunler) s += QStringLiteral(" (") + _e(*veri.urunler) + QLatin1Char(')');
  auto *b = _satir(_gri(s), ust);
  // The label reports a click instead of opening the link itself, so the link has to be handed to
  // the system here.
  QObject::connect(b, &QLabel::linkActivated, b,
                   [](const QString &a) { QDesktopServices::openUrl(QUrl(a)); });
  l << b;
  l << _satir(
      _gri(QStringLiteral("Müşteriye özür mesajı gitti. Eksiği gönderirseniz ücretsiz yeni sipariş açılır; "
                          "Siparişler'de ürünleri düzeltip onaylarsınız.")),
      ust);
  return l;
}

// A table plan: the area, its tables and seats, the shapes.
QList<QWidget *> _masaPlaniAyrintisi(const asistan_arka::MasaPlaniOnerisi &veri, QWidget *ust) {
  QList<QWidget *> l;
  QString s = QStringLiteral("<b>") + _e(veri.alan) + QStringLiteral("</b>: ") + QString::number(veri.masa) +
              QStringLiteral(" masa (") + QString::number(veri.kisi) + QStringLiteral(" kişilik)");
  // The number of shapes is mentioned only from one upwards.
  if (veri.sekil >= 1) s += QStringLiteral(", ") + QString::number(veri.sekil) + QStringLiteral(" şekil");
  if (veri.temizle)
    s += _gri(QStringLiteral(" · alandaki eski plan silinir (açık hesaplı / rezervasyonlu masa kalır)"));
  l << _satir(s, ust);
  return l;
}

// A staffing setting: the section, its capacity and its multipliers.
QList<QWidget *> _yogunlukAyrintisi(const asistan_arka::YogunlukOnerisi &veri, QWidget *ust) {
  QList<QWidget *> l;
  QString s = QStringLiteral("<b>") + _e(_bolumAdi(veri.bolum)) + QStringLiteral("</b>");
  if (veri.kapasite) s += QStringLiteral(" · kişi başı kapasite ") + _e(*veri.kapasite);
  if (veri.enAz) s += QStringLiteral(" · en az ") + _e(*veri.enAz);
  l << _satir(s, ust);
  // The multipliers have three states: absent means the suggestion leaves them alone and nothing
  // is shown, an empty list removes them all, and a filled list is shown line by line.
  if (veri.carpanlar) {
    if (veri.carpanlar->isEmpty())
      l << _satir(QStringLiteral("&nbsp;&nbsp;• Bütün çarpanlar kaldırılır"), ust);
    const QStringList &gunler = mesai::kisaGunAdlari();
    for (const asistan_arka::Carpan &c : *veri.carpanlar) {
      // Days count from 1, so 1 picks the first short name at index 0. The number has to lie
      // within the list of names; no number means every day.
      const QString gun = c.gun ? gunler[*c.gun - 1] : QStringLiteral("her gün");
      // The hours are whole and come as text, so 12 and 15 are shown as "12:00–15:00".
      QString t = QStringLiteral("&nbsp;&nbsp;• ×") + _e(c.carpan) + QStringLiteral(" · ") + gun +
                  QLatin1Char(' ') + _e(c.bas) + QStringLiteral(":00–") + _e(c.bit) + QStringLiteral(":00");
      if (c.neden) t += QStringLiteral(" · ") + _e(*c.neden);
      if (c.bitis) t += QStringLiteral(" · ") + _e(*c.bitis) + QStringLiteral(" tarihine kadar");
      l << _satir(t, ust);
    }
  }
  return l;
}

// An expense: the category, the amount with its VAT, the date and the document.
QList<QWidget *> _giderAyrintisi(const asistan_arka::GiderOnerisi &veri, QWidget *ust) {
  QList<QWidget *> l;
  QString s = QStringLiteral("<b>") + _e(veri.kategori) + QStringLiteral("</b> · <b>") +
              _e(para::varsa(veri.tutar, para::tlKisa, QStringLiteral("-"))) + QStringLiteral("</b>");
  if (veri.kdv)
    s += QStringLiteral(" (KDV ") + _e(para::varsa(veri.kdv, para::tlKisa, QStringLiteral("-"))) +
         QLatin1Char(')');
  const QString &tarih = veri.tarih;
  // The date is tried with milliseconds, then without, and at last as a bare date, which counts as
  // the start of that local day. If none fits, the date is left out and the rest of the line still
  // appears.
  QDateTime t = QDateTime::fromString(tarih, Qt::ISODateWithMs);
  if (!t.isValid()) t = QDateTime::fromString(tarih, Qt::ISODate);
  if (!t.isValid()) {
    const QDate g = QDate::fromString(tarih, Qt::ISODate);
    if (g.isValid()) t = g.startOfDay();
  }
  if (t.isValid()) s += QStringLiteral(" · ") + tema::tarihMetni(t.toMSecsSinceEpoch());
  if (!veri.firma.isEmpty()) s += QStringLiteral(" · ") + _e(veri.firma);
  if (!veri.belgeNo.isEmpty()) s += QStringLiteral(" · No ") + _e(veri.belgeNo);
  if (!veri.notu.isEmpty()) s += _gri(QStringLiteral(" · ") + _e(veri.notu));
  l << _satir(s, ust);
  return l;
}

}  // namespace

// Picks the detail lines by the data the suggestion actually carries rather than by its kind; only
// the job ad tests the kind as well. Data that matches no branch gives an empty list, and the card
// then shows just its heading, reason and buttons. The widgets are created under the given parent,
// and the caller adds them to its layout.
QList<QWidget *> YzOnerileri::ayrinti(const asistan_arka::Oneri &oneri, QWidget *ust) {
  namespace a = asistan_arka;
  QList<QWidget *> l;
  const qint64 id = oneri.id;
  const QString &tur = oneri.tur;
  if (const auto *v = oneri.veriMi<a::ProgramOnerisi>()) {
    const QString saat = v->izin ? QStringLiteral("izin") : v->baslangic + QStringLiteral("–") + v->bitis;
    // The current hours were looked up during the load; the dots stand in when there is no entry
    // for this id.
    const QString simdi = programlar_.contains(id) ? programlar_.value(id) : QStringLiteral("…");
    l << _satir(QStringLiteral("Kurye No <b>") + _e(v->kuryeNo) + QStringLiteral("</b> · ") + _e(v->gun) +
                    QStringLiteral(": <b>") + _e(saat) + QStringLiteral("</b>") +
                    _gri(QStringLiteral(" (şu an: ") + _e(simdi) + QStringLiteral(")")),
                ust);
  } else if (const auto *v = oneri.veriMi<a::MesajOnerisi>()) {
    l << mesajAyrintisi(id, *v, ust);
  } else if (const auto *v = oneri.veriMi<a::IceAktarimOnerisi>()) {
    l << _iceAktarimAyrintisi(*v, ust);
  } else if (const auto *v = oneri.veriMi<a::SikayetOnerisi>()) {
    l << _sikayetAyrintisi(*v, ust);
  } else if (const auto *v = oneri.veriMi<a::SiteOnerisi>()) {
    l << siteAyrintisi(*v, ust);
  } else if (const auto *v = oneri.veriMi<a::KanalOnerisi>()) {
    l << kanalAyrintisi(oneri, *v, ust);
  } else if (const auto *v = oneri.veriMi<a::MasaPlaniOnerisi>()) {
    l << _masaPlaniAyrintisi(*v, ust);
  } else if (const auto *v = oneri.veriMi<a::YogunlukOnerisi>()) {
    l << _yogunlukAyrintisi(*v, ust);
  } else if (const auto *v = oneri.veriMi<a::GiderOnerisi>()) {
    l << _giderAyrintisi(*v, ust);
  } else if (const auto *v = oneri.veriMi<a::AtamaOnerisi>()) {
    l << _satir(QStringLiteral("Kurye başına en çok ") + _e(v->sayiMetni) + QStringLiteral(" paket"), ust);
  } else if (const auto *v = oneri.veriMi<a::OtomatikAcmaOnerisi>()) {
    l << _satir(_e(QStringLiteral("Atamalarınızın %") + v->uyum +
                   QStringLiteral("'ini otomatik kural da aynı kuryeye verirdi.")),
                ust);
  } else if (const auto *v = oneri.veriMi<a::IlanOnerisi>(); v && tur == QLatin1String("ilan")) {
    l << _satir(
        _e(v->gunler.join(QStringLiteral(", "))) + QStringLiteral(" · ") + _e(v->baslangic) +
            QStringLiteral("–") + _e(v->bitis) + QStringLiteral(" · <b>") + _e(v->adet) +
            QStringLiteral(" kurye</b>") +
            _gri(QStringLiteral(" (onaylayınca ilan formu bu bilgilerle açılır; il, ilçe ve ücreti siz "
                                "tamamlarsınız)")),
        ust);
  }
  return l;
}

// A message to a courier, in an editor kept across drawings (300 characters at most).
QList<QWidget *> YzOnerileri::mesajAyrintisi(qint64 id, const asistan_arka::MesajOnerisi &veri,
                                             QWidget *ust) {
  QList<QWidget *> l;
  l << _satir(QStringLiteral("Kurye No <b>") + _e(veri.kuryeNo) +
                  QStringLiteral("</b>'a gidecek mesaj (gönderilmeden önce düzeltebilirsiniz):"),
              ust);
  // This refers to the map's own slot, which is created empty for a new id, so the assignment
  // below stores the editor for later drawings.
  QPointer<QPlainTextEdit> &d = duzenleyiciler_[id];
  if (!d) {
    // Owned by the whole widget, not the card, and filled only once. A reload that brings the same
    // suggestion again therefore does not overwrite what the user typed.
    d = new QPlainTextEdit(this);
    d->setObjectName(QStringLiteral("mesajDuzenleyici"));
    d->setPlainText(veri.metin.left(300));
    // Two lines tall where there is room; a card area a few pixels short
    // (a wrapping row above that the scroll area measured at another
    // width) may take it down to one line instead of pushing it out of
    // its frame.
    const int satir = d->fontMetrics().lineSpacing();
    // With a line spacing of 16 pixels the editor may be 30 to 46 pixels high, the 14 being added
    // on top of one or two lines.
    d->setMinimumHeight(satir + 14);
    d->setMaximumHeight(satir * 2 + 14);
    d->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    ogeler::rol(d, ogeler::Rol::yuzey);
    // The lambda needs the plain pointer, since the variable above is a reference into the map.
    // Using the editor as the connection's context ends the connection with it.
    QPlainTextEdit *e = d;
    connect(e, &QPlainTextEdit::textChanged, e, [e] {
      const QString t = e->toPlainText();
      if (t.size() > 300) {
        // Setting the text would fire this same handler again, so signals are blocked until the
        // block ends. The cursor goes to the end because replacing the text resets it to the
        // start; at 301 characters the last one is cut.
        const QSignalBlocker b(e);
        e->setPlainText(t.left(300));
        e->moveCursor(QTextCursor::End);
      }
    });
  }
  l << new OnayDugmesi(d, ust);
  // The drawing step hid the editor while moving it out of the old card, so a reused one must be
  // shown again explicitly.
  d->show();
  return l;
}

// Changes to the own web shop, with a note on how they are made.
QList<QWidget *> YzOnerileri::siteAyrintisi(const asistan_arka::SiteOnerisi &veri, QWidget *ust) {
  QList<QWidget *> l;
  QStringList satirlar;
  for (const asistan_arka::SiteDegisikligi &c : veri.degisiklikler)
    satirlar << QStringLiteral("<b>") + _e(c.ad) + QStringLiteral("</b>: ") +
                    _e(yz_oneri::degisiklikMetni(c));
  auto *k = _satir(satirlar.join(QStringLiteral("<hr>")), ust);
  k->setObjectName(QStringLiteral("degisiklikler"));
  ogeler::rol(k, ogeler::Rol::kart, QStringLiteral("padding:6px;"));
  l << k;
  // While the shop is unknown there is neither an address to link nor a way to say how the changes
  // will be made, so the note is left out.
  if (site_) {
    const QString &adres = site_->adres;
    QString s =
        site_->bagli
            ? QStringLiteral("Onaylarsanız sitenize hemen uygulanır. ")
            : QStringLiteral(
                  "Siteniz bağlı değil: sitenize gidip bunları değiştirin, sonra \"Yaptım\"a basın. ");
    auto *n = _satir(_gri(QStringLiteral("<small>") + _e(s) + QStringLiteral("</small>")) +
                         QStringLiteral("<a href=\"") + _e(adres) + QStringLiteral("\">Sitenize git ↗</a>"),
                     ust);
    n->setObjectName(QStringLiteral("siteNotu"));
    connect(n, &QLabel::linkActivated, n, [](const QString &a) { QDesktopServices::openUrl(QUrl(a)); });
    l << n;
  }
  return l;
}

// A choice of sales channels: the platform warning, the risk box when
// needed, the level and the open channels.
QList<QWidget *> YzOnerileri::kanalAyrintisi(const asistan_arka::Oneri &oneri,
                                             const asistan_arka::KanalOnerisi &veri, QWidget *ust) {
  QList<QWidget *> l;
  const qint64 id = oneri.id;
  auto *u = _satir(
      _e(QStringLiteral("Önemli: Büyük yemek platformlarıyla yaptığınız anlaşma kendi sitenizden ya da "
                        "WhatsApp'tan sipariş almanızı, farklı fiyat vermenizi kısıtlayabilir; kurala "
                        "uymamak anlaşmanın feshine yol açabilir. Kesin kural sözleşmenizdedir. Uyarı "
                        "gelirse asistana \"platformdan uyarı aldım\" demeniz yeterli, kendi "
                        "kanallarınız hemen kapanır.")),
      ust);
  ogeler::rol(u, ogeler::Rol::yuzey, QStringLiteral("padding:6px;border-radius:6px;"));
  l << u;
  if (!veri.notlar.isEmpty()) l << _satir(QStringLiteral("Cevaplarınız: ") + _e(veri.notlar), ust);
  // The box appears under the same test that blocks the approve button, so the button is never
  // blocked without a way to release it.
  if (yz_oneri::riskGerekli(oneri)) {
    auto *k = new QCheckBox(QStringLiteral("Anlaşmanın iptal edilme riskini göze alıyorum"));
    k->setObjectName(QStringLiteral("riskKutusu"));
    k->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ogeler::rol(k, ogeler::Rol::uyari, QStringLiteral("font-weight:500;"));
    // The stored tick is restored before the signal is connected. In the other order, restoring it
    // would call for a redraw in the middle of this one.
    k->setChecked(riskler_.contains(id));
    QPointer<YzOnerileri> ben(this);
    connect(k, &QCheckBox::toggled, this, [ben, id](bool a) {
      if (ben) ben->riskAyarla(id, a);
    });
    l << new OnayDugmesi(k, ust);
  }
  // A list of pairs, not a map, because its order is the order in which the channels are shown.
  static const QList<QPair<QString, QString>> kanalAdlari = {{"site", "site"},
                                                             {"urunler", "ürün listesi"},
                                                             {"whatsapp", "WhatsApp"},
                                                             {"api", "Paket API"},
                                                             {"webhook", "webhook"}};
  static const QMap<QString, QString> seviyeler = {
      {"bagimsiz", "Bağımsız (hepsi açık)"},
      {"platforma_bagli", "Platforma bağlı (yalnız API / webhook)"},
      {"ozel", "Özel"}};
  QStringList acik;
  // Walking the known names fixes both order and wording whatever order the suggestion uses; an
  // unknown channel key is not displayed. If none is open, the line says "yok".
  for (const auto &[k, ad] : kanalAdlari)
    if (veri.acikKanallar.contains(k)) acik << ad;
  const QString &seviye = veri.seviye;
  QString s = QStringLiteral("<b>") + _e(seviyeler.value(seviye, seviye)) + QStringLiteral("</b> · açık: ") +
              _e(acik.isEmpty() ? QStringLiteral("yok") : acik.join(QStringLiteral(", ")));
  if (!veri.platformlar.isEmpty())
    s += _gri(QStringLiteral(" · platformlar: ") + _e(veri.platformlar.join(QStringLiteral(", "))));
  l << _satir(s, ust);
  return l;
}

// ---------------------------------------------------------------- approving

QCoro::Task<std::optional<QString>> YzOnerileri::onayla(asistan_arka::Oneri o) {
  namespace a = asistan_arka;
  // The returned text becomes the card area's result line, and a thrown one becomes its error.
  // Kinds that change something here finish through the step that remembers and records; kinds
  // applied by the server skip it, because recording again from here would be a second decision.
  QPointer<YzOnerileri> ben(this);
  const QString kod = kod_;
  const QString tur = o.tur;
  const qint64 id = o.id;
  const QString onaylandi = QStringLiteral("onaylandi");
  // The kinds that change first and record after: a change already made is
  // not made again, only its decision is recorded.
  static const QStringList onceDegisen = {"mesai_programi", "kuryeye_mesaj", "atama_kurali",
                                          "otomatik_ac",    "ice_aktarim",   "kanal_secimi"};
  // True when the user edits the shop by hand. A shop that has not been read yet counts as
  // unlinked, so no automatic change is attempted for it.
  const bool elle = tur == QLatin1String("dis_site") && !(site_ && site_->bagli);
  // The retry path. If import 7 went through but its record failed, approving 7 again lands here
  // and only records. The entry is removed after the record succeeds; if that throws again, it
  // stays for the next attempt.
  if ((onceDegisen.contains(tur) || elle) && _yapilanlar().contains(id)) {
    const QString m = _yapilanlar().value(id);
    co_await karar(o, onaylandi);
    _yapilanlar().remove(id);
    co_return m;
  }

  if (const auto *v = o.veriMi<a::ProgramOnerisi>()) {
    const a::ProgramOnerisi d = *v;
    // Tree paths are made only of a courier key and a day the tree knows.
    if (!yz_oneri::telGecerli(d.tel))
      throw std::runtime_error("Önerideki kurye telefonu geçersiz; işlem yapılmadı.");
    if (!yz_oneri::gunGecerli(d.gun)) throw std::runtime_error("Önerideki gün geçersiz; işlem yapılmadı.");
    if (d.araci) co_return co_await araciProgramiOnayla(o, d);
    co_return co_await kuryeProgramiOnayla(o, d);
  }

  if (const auto *v = o.veriMi<a::MesajOnerisi>()) {
    const a::MesajOnerisi d = *v;
    co_return co_await mesajOnayla(o, d);
  }

  if (const auto *v = o.veriMi<a::AtamaOnerisi>()) {
    const a::AtamaOnerisi d = *v;
    // A failure here leaves the method before anything is remembered, so a new approval writes the
    // limit again.
    co_await a::atamaSiniriYaz(kod, d.sayi);
    const QString m = QStringLiteral("Otomatik atama artık kurye başına en çok ") + d.sayiMetni +
                      QStringLiteral(" paket verecek.");
    co_return co_await yapildi(o, m);
  }

  if (const auto *v = o.veriMi<a::IceAktarimOnerisi>()) {
    const a::IceAktarimOnerisi d = *v;
    co_return co_await iceAktarimOnayla(o, d);
  }

  if (const auto *v = o.veriMi<a::SikayetOnerisi>()) {
    const a::SikayetOnerisi d = *v;
    // The suggestion itself is not passed on, since the complaint call settles the decision too.
    co_return co_await sikayetOnayla(d);
  }

  if (tur == QLatin1String("dis_site")) {
    if (!elle) co_return co_await siteDegisiklikleriniUygula(o);
    const QString m = QStringLiteral("Tamam, sitenizde yaptığınız kaydedildi.");
    // Nothing is sent to the shop here; the confirmation is simply recorded as the decision.
    co_return co_await yapildi(o, m);
  }

  if (tur == QLatin1String("otomatik_ac")) {
    co_await a::otomatikAtamaAc(kod);
    const QString m = QStringLiteral("Otomatik atama açıldı (Havuz'daki düğmeyle kapatabilirsiniz).");
    co_return co_await yapildi(o, m);
  }

  if (const auto *v = o.veriMi<a::MasaPlaniOnerisi>()) {
    const QString alan = v->alan;
    const QString hata = QStringLiteral("(MASA|YOGUNLUK)");
    // The expected error codes are given as a pattern, so that the server's own words can be
    // picked out of a failure. The success text is returned only if this call does not throw.
    co_await sunucudaUygula(o, hata);
    co_return alan + QStringLiteral(" planı uygulandı (Masalar).");
  }

  if (const auto *v = o.veriMi<a::YogunlukOnerisi>()) {
    const QString bolum = v->bolum;
    const QString hata = QStringLiteral("(MASA|YOGUNLUK)");
    co_await sunucudaUygula(o, hata);
    co_return _bolumAdi(bolum) + QStringLiteral(" için gereken çalışan hesabı güncellendi (Mesai planı).");
  }

  if (const auto *v = o.veriMi<a::GiderOnerisi>()) {
    const a::GiderOnerisi d = *v;
    const QString hata = QStringLiteral("MUHASEBE");
    co_await sunucudaUygula(o, hata);
    co_return QStringLiteral("Gider Muhasebe'ye yazıldı: ") + d.kategori + QLatin1Char(' ') +
        para::varsa(d.tutar, para::tlKisa, QStringLiteral("-")) + QLatin1Char('.');
  }

  if (const auto *v = o.veriMi<a::KanalOnerisi>()) {
    const a::KanalOnerisi d = *v;
    co_return co_await kanalSecimiOnayla(o, d);
  }

  // A job ad, and any kind not named above: the decision first, then the form.
  IlanTaslagi t;
  // Without job ad data the draft keeps its defaults apart from its source. The number of people
  // is set only when the suggestion gives one.
  if (const auto *v = o.veriMi<a::IlanOnerisi>()) {
    t.gunler = v->gunler;
    t.baslangic = v->baslangic;
    t.bitis = v->bitis;
    if (v->kisi) t.kisi = *v->kisi;
  }
  t.kaynak = QStringLiteral("asistan");
  // Recording comes first because approving publishes nothing yet: the form still has to be
  // completed by the user. If the record fails, the form does not open.
  co_await karar(o, onaylandi);
  // The widget may have gone during the wait, and the callback may be unset; in both cases the
  // decision stands without a form.
  if (ben && ben->ilanVer_) ben->ilanVer_(t);
  co_return std::nullopt;
}

// The change has gone through: it is kept as done until its decision is
// recorded, so that a failed record never makes it twice.
QCoro::Task<QString> YzOnerileri::yapildi(asistan_arka::Oneri o, QString mesaj) {
  const qint64 id = o.id;
  const QString onaylandi = QStringLiteral("onaylandi");
  // Must stand before the wait below. If the record throws, the next line but one is skipped and
  // the entry remains, which is what the retry in the approval method looks for.
  _yapilanlar().insert(id, mesaj);
  co_await karar(o, onaylandi);
  _yapilanlar().remove(id);
  co_return mesaj;
}

// A linked agency's courier: the whole week is written again with the one
// day changed, the temporary span kept.
QCoro::Task<QString> YzOnerileri::araciProgramiOnayla(asistan_arka::Oneri o, asistan_arka::ProgramOnerisi d) {
  const QString kod = kod_;
  // The stored week is read afresh rather than taken from the card, as it may have changed since
  // the list was loaded. A failed read stops here with nothing written.
  const asistan_arka::AraciProgrami kayit = co_await asistan_arka::araciKuryeProgrami(kod, d.tel);
  QList<QPair<QString, mesai::GunSaati>> program;
  for (const QString &g : mesai::gunAdlari()) {
    mesai::GunSaati s;
    // The suggested day is written even if the record lacks it. With Monday and Tuesday stored and
    // Wednesday suggested, the new week holds three days.
    if (g == d.gun) {
      // A day off is written as "izin" in both fields, the form that the loading step recognises.
      s = d.izin ? mesai::GunSaati{QStringLiteral("izin"), QStringLiteral("izin")}
                 : mesai::GunSaati{d.baslangic, d.bitis};
    } else {
      // A day that was not in the record stays out, so no hours are made up for it.
      if (!kayit.gunler.contains(g)) continue;
      s = kayit.gunler.value(g);
    }
    program.append({g, s});
  }
  // The span's ends are passed back exactly as read, because the write replaces the program as a
  // whole.
  const std::optional<QString> bas = kayit.bas, bit = kayit.bit;
  try {
    co_await Mesai::araciProgramYaz(kod, d.tel, program, bas, bit);
  } catch (...) {
    // A clash of shifts reaches the user in the server's words. Nothing has been remembered as
    // done at this point, so approving again retries the write.
    throw std::runtime_error(
        isletme_yz_ortak::temiz(std::current_exception(), QStringLiteral("MESAI_CAKISMASI")).toStdString());
  }
  co_return co_await yapildi(o, _kaydedildi(d, QString()));
}

// An own courier: the day changes in the weekly program (a default week when
// there is none yet); the courier is told.
QCoro::Task<QString> YzOnerileri::kuryeProgramiOnayla(asistan_arka::Oneri o, asistan_arka::ProgramOnerisi d) {
  const QString kod = kod_;
  std::optional<mesai::HaftalikProgram> p = co_await Mesai::programiGetir(kod, d.tel);
  mesai::HaftalikProgram hafta;
  if (p) {
    hafta = *p;
  } else {
    // Every day is filled in so that the saved week has no gaps and the lookup below finds the
    // suggested day.
    for (const QString &g : mesai::gunAdlari())
      hafta.insert(g, MesaiGunu{QStringLiteral("09:00"), QStringLiteral("18:00"), true, std::nullopt});
  }
  MesaiGunu g = hafta.value(d.gun);
  // A day off changes the flag only and keeps the stored hours. For a working day the flag has to
  // be cleared as well, since the day may have been off until now.
  if (d.izin) {
    g.izin = true;
  } else {
    g.izin = false;
    g.baslangic = d.baslangic;
    g.bitis = d.bitis;
  }
  hafta.insert(d.gun, g);
  try {
    co_await Mesai::programiKaydet(kod, d.tel, hafta);
  } catch (const VeritabaniHatasi &h) {
    const int i = h.mesaj.indexOf(QLatin1String("MESAI_CAKISMASI:"));
    // 16 is the length of the code with its colon, so the text starts right after it. A database
    // failure without this code is rethrown unchanged.
    if (i >= 0) throw std::runtime_error(h.mesaj.mid(i + 16).trimmed().toStdString());
    throw;
  }
  co_return co_await yapildi(o, _kaydedildi(d, QStringLiteral(", kuryeye bildirildi")));
}

// A message to a courier, as corrected in the card's editor.
QCoro::Task<QString> YzOnerileri::mesajOnayla(asistan_arka::Oneri o, asistan_arka::MesajOnerisi veri) {
  QPointer<YzOnerileri> ben(this);
  const QString kod = kod_;
  const qint64 id = o.id;
  QString mesaj = veri.metin;
  // The editor holds what the user saw and corrected, so it takes precedence over the suggested
  // text. It is read before the first wait, which means later typing does not alter the message
  // being sent.
  if (ben && ben->duzenleyiciler_.value(id)) mesaj = ben->duzenleyiciler_.value(id)->toPlainText();
  mesaj = mesaj.trimmed();
  // Tested after trimming, so a message of blanks is refused as well. Both this and the key test
  // come before sending, and a refusal leaves the suggestion open.
  if (mesaj.isEmpty()) throw std::runtime_error("Mesaj boş olamaz.");
  if (!yz_oneri::telGecerli(veri.tel))
    throw std::runtime_error("Önerideki kurye telefonu geçersiz; işlem yapılmadı.");
  const qint64 zaman = isletme_yz_ortak::simdiMs();
  co_await asistan_arka::kuryeyeMesaj(kod, veri.tel, veri.araci, veri.yan, mesaj, zaman);
  const QString m = QStringLiteral("Kurye No ") + veri.kuryeNo + QStringLiteral(": mesaj gönderildi.");
  co_return co_await yapildi(o, m);
}

// An import of the AI's rows, undone from the settings.
QCoro::Task<QString> YzOnerileri::iceAktarimOnayla(asistan_arka::Oneri o,
                                                   asistan_arka::IceAktarimOnerisi veri) {
  const QString kod = kod_;
  // The label is cut to 200 characters; "asistan: " takes 9 of them, which leaves 191 for the file
  // name.
  const QString kaynak = (QStringLiteral("asistan: ") + veri.dosya).left(200);
  std::optional<asistan_arka::AktarimSonucu> c;
  try {
    c = co_await asistan_arka::iceAktar(kod, veri, kaynak);
  } catch (...) {
    throw std::runtime_error(
        isletme_yz_ortak::temiz(std::current_exception(), QStringLiteral("AKTAR")).toStdString());
  }
  // No result counts as a failure, and the import is not remembered as done.
  if (!c) throw std::runtime_error("İşlem yapılamadı.");
  QString m = c->eklenen + QStringLiteral(" satır eklendi");
  // Skipped rows are mentioned only when reported: 40 added and 3 skipped give "40 satır eklendi,
  // 3 satır okunamadığı için atlandı".
  if (c->atlanan) m += QStringLiteral(", ") + *c->atlanan + QStringLiteral(" satır okunamadığı için atlandı");
  m += QStringLiteral(". Geri almak için Ayarlar › Başka sistemden aktar.");
  co_return co_await yapildi(o, m);
}

// A complaint accepted: the server opens the free order and records the decision.
QCoro::Task<QString> YzOnerileri::sikayetOnayla(asistan_arka::SikayetOnerisi veri) {
  const QString kod = kod_;
  std::optional<QString> siparis;
  try {
    siparis = co_await asistan_arka::sikayetKarari(kod, veri, true);
  } catch (...) {
    throw std::runtime_error(
        isletme_yz_ortak::temiz(std::current_exception(), QStringLiteral("SIKAYET")).toStdString());
  }
  // Without an order number success cannot be claimed, so the counter is not raised either.
  if (!siparis) throw std::runtime_error("İşlem yapılamadı.");
  // Raised here because this path does not use the shared recording step.
  isletme_yz_ortak::yzOneriDegisti().artir();
  co_return QStringLiteral("Ücretsiz sipariş açıldı (no ") + *siparis +
      QStringLiteral("); Siparişler'de ürünleri düzeltip onaylayın.");
}

// A linked web shop: the changes are made there; the reply says which were not.
QCoro::Task<QString> YzOnerileri::siteDegisiklikleriniUygula(asistan_arka::Oneri o) {
  const QString kod = kod_;
  std::optional<asistan_arka::SiteUygulamasi> c;
  try {
    // The suggestion is moved into the call and must not be used after this line.
    c = co_await asistan_arka::dissiteUygula(kod, std::move(o));
  } catch (...) {
    // A failed call counts as no reply.
    c.reset();
  }
  // Two failures are kept apart: no reply gives a general text, while a reply with an error shows
  // that error. Both leave before the counter is raised.
  if (!c) throw std::runtime_error("Siteye ulaşılamadı.");
  if (c->hata) throw std::runtime_error(c->hata->toStdString());
  isletme_yz_ortak::yzOneriDegisti().artir();
  QString m =
      QStringLiteral("Sitenizde ") + QString::number(c->tamam) + QStringLiteral(" değişiklik yapıldı");
  // A partial result still counts as success and names what was not done: 4 changes made and one
  // product missed give "4 değişiklik yapıldı; yapılamayan: " and the name.
  m += c->olmayanlar.isEmpty() ? QStringLiteral(".")
                               : QStringLiteral("; yapılamayan: ") + c->olmayanlar.join(QStringLiteral(", "));
  co_return m;
}

// The kinds the server carries out and records at once (a table plan, a
// staffing setting, an expense); `hata` picks the server's message out of a
// failure.
QCoro::Task<> YzOnerileri::sunucudaUygula(asistan_arka::Oneri o, QString hata) {
  const QString kod = kod_;
  try {
    co_await asistan_arka::oneriUygula(std::move(o), kod);
  } catch (...) {
    throw std::runtime_error(isletme_yz_ortak::temiz(std::current_exception(), hata).toStdString());
  }
  // The server has already recorded the decision, so only the announcement is left. It is skipped
  // when the call fails.
  isletme_yz_ortak::yzOneriDegisti().artir();
}

// The sales channels: saved, the decision recorded, then the sections read again.
QCoro::Task<QString> YzOnerileri::kanalSecimiOnayla(asistan_arka::Oneri o, asistan_arka::KanalOnerisi veri) {
  const QString kod = kod_;
  try {
    // The choice is saved before it is recorded; if saving fails, nothing is remembered and the
    // suggestion can be approved again.
    co_await asistan_arka::kanalOnerisiKaydet(kod, veri);
  } catch (...) {
    throw std::runtime_error(
        isletme_yz_ortak::temiz(std::current_exception(), QStringLiteral("KANAL")).toStdString());
  }
  const QString m = QStringLiteral("Satış kanalları kaydedildi.");
  co_await yapildi(o, m);
  // By now the choice is saved and recorded. Letting a failed refresh escape would show the
  // approval as failed and skip the reload of the list.
  try {
    co_await isletme_ekleri::bolumleriYenile(kod);
  } catch (...) {
    // The sections reload after the decision; its failure is ignored.
  }
  co_return m;
}
