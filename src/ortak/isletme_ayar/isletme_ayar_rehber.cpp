/*
 * Parses a plain-text guide into topics and shows them as a searchable, foldable list, with a
 * suggestion form and tour buttons beneath. The constructor builds the fixed widgets once, draws
 * them, then starts three reads (guide text, own suggestions, business kind). Each read stores its
 * result in a member and calls ciz(), so they may finish in any order. The topic and suggestion
 * lists hold no state of their own: they are emptied and rebuilt from the members at each draw.
 * The coroutines watch the box through a QPointer and touch no member after a wait if it is gone.
 */
#include "ortak/isletme_ayar/isletme_ayar_rehber.h"

namespace isletme_ayar_rehber {

// Goes through the text line by line, and each row joins the topic opened last. Rows and "## "
// headings before the first "# " title have no topic to join and are dropped.
QList<Konu> _ayristir(const QString &metin) {
  QList<Konu> konular;
  const QStringList satirlar = metin.split(QLatin1Char('\n'));
  // Starts at 1: the first line of the text is never parsed, so a topic title placed there would
  // be lost.
  for (qsizetype i = 1; i < satirlar.size(); ++i) {
    const QString s = satirlar[i].trimmed();  // also drops the "\r" of CR LF
    if (s.isEmpty() || s.startsWith(QLatin1String("//"))) continue;
    if (s.startsWith(QLatin1String("## "))) {
      if (!konular.isEmpty()) konular.last().satirlar.append({s.mid(3), QStringLiteral("alt")});
      continue;
    }
    if (s.startsWith(QLatin1String("# "))) {
      // A new topic counts for every kind of business until an "@" line replaces this list.
      konular.append(Konu{s.mid(2), {}, {QStringLiteral("hepsi")}});
      continue;
    }
    if (konular.isEmpty()) continue;
    Konu &son = konular.last();
    // The kinds are read only while the topic has no rows yet: "@market, eczane" gives {"market",
    // "eczane"}. A second "@" line before the first row replaces the first one. After a row, an
    // "@" line falls through and becomes ordinary text with its sign kept.
    if (s.startsWith(QLatin1Char('@')) && son.satirlar.isEmpty()) {
      QStringList turler;
      for (const QString &p : s.mid(1).split(QLatin1Char(','))) turler << p.trimmed();
      son.turler = turler;
      continue;
    }
    QString tur;
    // front() needs a non-empty line, which the isEmpty() check above ensures. The sign alone
    // decides, with or without a blank after it: both "-x" and "- x" give an "eksi" row "x".
    switch (s.front().unicode()) {
      case u'+':
        tur = QStringLiteral("arti");
        break;
      case u'-':
        tur = QStringLiteral("eksi");
        break;
      case u'!':
        tur = QStringLiteral("uyari");
        break;
      case u'>':
        tur = QStringLiteral("nerede");
        break;
      case u'?':
        tur = QStringLiteral("yok");
        break;
      default:
        break;
    }
    // Without a known sign the whole line is the text; with one, the sign is cut off first.
    if (tur.isEmpty())
      son.satirlar.append({s, QStringLiteral("metin")});
    else
      son.satirlar.append({s.mid(1).trimmed(), tur});
  }
  return konular;
}

// Folds a text for searching, so that case and Turkish letters do not matter; the typed text and
// the guide's texts must both pass through it to be comparable. "IŞIK" becomes "ıŞıK", then
// "ışık", then "isik".
QString _sade(const QString &metin) {
  QString s = metin;
  s.replace(QLatin1Char('I'), QStringLiteral("ı"));
  // Has to come before toLower(), which turns "İ" into "i" plus a combining dot; "iade" would then
  // not be found in "İade".
  s.replace(QStringLiteral("İ"), QStringLiteral("i"));
  s = s.toLower();
  static const QList<std::pair<QChar, QChar>> harfler{
      {u'ı', u'i'}, {u'ş', u's'}, {u'ğ', u'g'}, {u'ü', u'u'}, {u'ö', u'o'},
      {u'ç', u'c'}, {u'â', u'a'}, {u'î', u'i'}, {u'û', u'u'},
  };
  for (const auto &[a, b] : harfler) s.replace(a, b);
  return s;
}

}  // namespace isletme_ayar_rehber

// ------------------------------------------------------------ the guide box

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QUrl>
#include <QVBoxLayout>

#include "ortak/isletme_ayar/isletme_ayar_isletme_ortak.h"
#include "ortak/isletme_ayar/isletme_ayar_odeme_ortak.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/ogretici.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "platform/ayarlar.h"
#include "platform/duz_istemci.h"
#include "tema/tema.h"
#include "tema/yazi_tipi.h"
#include "veri/isletme_profili.h"
#include "zemvar/agac.h"
#include "zemvar/deger.h"

namespace isletme_ayar_rehber {

namespace {
// Time limit in milliseconds for fetching the guide, shared by all boxes.
int rehberSuresiMs = 20000;
}

// Only fetches that start later see the new value. The box fetches in its constructor, so this has
// to be called before the box is created.
void zamanAsimiAyarla(int ms) { rehberSuresiMs = ms; }

QString turAdi(const QString &kod) {
  static const QHash<QString, QString> adlar{
      {QStringLiteral("restoran"), QStringLiteral("Restoran / kafe")},
      {QStringLiteral("market"), QStringLiteral("Market / perakende")},
      {QStringLiteral("toptanci"), QStringLiteral("Toptancı / dağıtıcı")},
      {QStringLiteral("uretici"), QStringLiteral("Üretici / stokçu")},
      {QStringLiteral("hizmet"), QStringLiteral("Hizmet")},
      {QStringLiteral("nakliye"), QStringLiteral("Nakliye / kargo")},
      {QStringLiteral("hirdavat"), QStringLiteral("Hırdavat / yapı market")},
      {QStringLiteral("kurye_firma"), QStringLiteral("Kurye yönetim kurumu")},
      {QStringLiteral("kiralama"), QStringLiteral("Araç kiralama")},
      {QStringLiteral("eczane"), QStringLiteral("Eczane")},
      {QStringLiteral("su_tup"), QStringLiteral("Su / tüp bayi")},
      {QStringLiteral("cicekci"), QStringLiteral("Çiçekçi / hediye")},
      {QStringLiteral("diger"), QStringLiteral("Diğer")},
  };
  // An unknown code is shown as it is; an empty one gives an empty name.
  return adlar.value(kod, kod);
}

}  // namespace isletme_ayar_rehber

using isletme_ayar_rehber::Konu;
using isletme_ayar_rehber::Satir;

namespace {

// Plain text is forced because guide rows, suggestions and answers come from outside the program:
// a "<" in them is displayed and not read as markup.
QLabel *rehberYazi(const QString &m, QWidget *ust, const QString &ad = {}) {
  auto *l = new QLabel(m, ust);
  l->setTextFormat(Qt::PlainText);
  l->setWordWrap(true);
  if (!ad.isEmpty()) l->setObjectName(ad);
  return l;
}

// A topic's header: a press anywhere opens or closes it.
class KonuBasligi : public QWidget {
 public:
  KonuBasligi(std::function<void()> tik, QWidget *ust) : QWidget(ust), tik_(std::move(tik)) {
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent *e) override {
    // Acts on the release and only if the pointer is still inside, so dragging away cancels the
    // press. The callback comes last because it rebuilds the topic list that holds this header.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && tik_) tik_();
  }

 private:
  std::function<void()> tik_;
};

// How the state of a suggestion is shown: its label and the colour role of its chip.
struct RehberOneriDurumu {
  QString etiket;
  ogeler::Rol rol;
};
// A state not known here is shown by its raw code in the neutral colour, so a new one from the
// backend still appears.
RehberOneriDurumu rehberOneriDurumu(const QString &durum) {
  if (durum == QLatin1String("yeni")) return {QStringLiteral("Gönderildi"), ogeler::Rol::bilgiKutusu};
  if (durum == QLatin1String("inceleniyor")) return {QStringLiteral("İnceleniyor"), ogeler::Rol::bilgiKutusu};
  if (durum == QLatin1String("planlandi")) return {QStringLiteral("Planlandı"), ogeler::Rol::bilgiKutusu};
  if (durum == QLatin1String("yapildi")) return {QStringLiteral("Yapıldı"), ogeler::Rol::basariKutusu};
  if (durum == QLatin1String("yapilmayacak")) return {QStringLiteral("Yapılmayacak"), ogeler::Rol::zemin};
  return {durum, ogeler::Rol::zemin};
}

}  // namespace

// Builds every widget that outlives a redraw and keeps pointers to those the draw functions fill.
// ciz() uses these pointers unchecked, so it may be called only after all of them are set.
UygulamaRehberiKutusu::UygulamaRehberiKutusu(QString kod, QWidget *ust) : QWidget(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("UygulamaRehberiKutusu"));
  auto *dis = new QVBoxLayout(this);
  dis->setContentsMargins(0, 0, 0, 0);
  QList<QWidget *> cocuklar;

  // A local widget for the title row, not a field; `ust` is already the parent parameter.
  auto *ust_ = new QWidget;
  auto *ud = new ogeler::AkisDuzeni(ust_, 8);
  ud->setContentsMargins(0, 0, 0, 0);
  auto *i = rehberYazi(QStringLiteral("i"), ust_);
  i->setAlignment(Qt::AlignCenter);
  i->setFixedSize(22, 22);
  ogeler::rol(i, ogeler::Rol::tehlike,
              QStringLiteral("border-radius:11px;font-style:italic;font-weight:bold;"));
  ud->addWidget(i);
  auto *b = rehberYazi(QStringLiteral("Uygulama rehberi"), ust_, QStringLiteral("baslik"));
  b->setWordWrap(false);
  renk::stilVer(b, QStringLiteral("font-size:16pt;font-weight:bold;"));
  ud->addWidget(b);
  turRozeti_ = rehberYazi(QString(), ust_, QStringLiteral("tur"));
  turRozeti_->setWordWrap(false);
  ogeler::rol(turRozeti_, ogeler::Rol::zemin,
              QStringLiteral("border-radius:10px;padding:2px 8px;font-size:12px;"));
  turRozeti_->hide();
  ud->addWidget(turRozeti_);
  cocuklar << ust_;

  auto *aciklama =
      rehberYazi(QStringLiteral("Uygulamanın nasıl çalıştığı, işletme türünüzde neler yapabileceğiniz, "
                                "öbür işletme türlerinden neler alabileceğiniz ve bilerek kapatılmış "
                                "işler."),
                 nullptr);
  ogeler::rol(aciklama, ogeler::Rol::ikincil);
  cocuklar << aciklama;

  auto *arama = new QWidget;
  auto *ad = new ogeler::AkisDuzeni(arama, 8);
  ad->setContentsMargins(0, 0, 0, 0);
  ara_ = new QLineEdit(arama);
  ara_->setObjectName(QStringLiteral("ara"));
  ara_->setPlaceholderText(QStringLiteral("Rehberde ara (ör. ortak havuz, iade, mesai)"));
  ara_->setMinimumWidth(240);
  ara_->setMaximumWidth(520);
  // Only the topics depend on the search text, so the suggestions are not rebuilt at each
  // keystroke.
  connect(ara_, &QLineEdit::textChanged, this, [this] { konulariCiz(); });
  ad->addWidget(ara_);
  benimDugme_ = new QPushButton(QStringLiteral("İşletmeme göre"), arama);
  benimDugme_->setObjectName(QStringLiteral("benim"));
  hepsiDugme_ = new QPushButton(QStringLiteral("Bütün türler"), arama);
  hepsiDugme_->setObjectName(QStringLiteral("hepsi"));
  connect(benimDugme_, &QPushButton::clicked, this, [this] { butunTurler(false); });
  connect(hepsiDugme_, &QPushButton::clicked, this, [this] { butunTurler(true); });
  ad->addWidget(benimDugme_);
  ad->addWidget(hepsiDugme_);
  cocuklar << arama;

  auto *konular = new QWidget;
  konuDuzeni_ = new QVBoxLayout(konular);
  konuDuzeni_->setContentsMargins(0, 0, 0, 0);
  konuDuzeni_->setSpacing(8);
  cocuklar << konular;

  oneriKutusu_ = new QFrame;
  oneriKutusu_->setObjectName(QStringLiteral("oneriKutusu"));
  ogeler::rol(oneriKutusu_, ogeler::Rol::bilgiKutusu, QStringLiteral("#oneriKutusu{border-radius:8px;}"));
  auto *oy = new QVBoxLayout(oneriKutusu_);
  oy->setContentsMargins(12, 12, 12, 12);
  oy->setSpacing(8);
  auto *ob = rehberYazi(QStringLiteral("Aradığınız yok mu? Bize önerin"), oneriKutusu_);
  renk::stilVer(ob, QStringLiteral("font-weight:600;"));
  oy->addWidget(ob);
  oy->addWidget(rehberYazi(
      QStringLiteral(
          "Uygulamada olmasını istediğiniz bir iş, ekran ya da kolaylık varsa yazın; inceleyip yanıtlarız. "
          "Rehberdeki \"Henüz yok\" satırlarında \"Bunu istiyorum\" ile de oy verebilirsiniz."),
      oneriKutusu_));
  oneri_ = new QPlainTextEdit(oneriKutusu_);
  oneri_->setObjectName(QStringLiteral("oneri"));
  oneri_->setPlaceholderText(QStringLiteral("Ör. Kuryeye haftalık prim hedefi koyabilmek istiyorum"));
  // Tab moves to the next control instead of writing a tab into the text.
  oneri_->setTabChangesFocus(true);
  // Room for three lines of text, with 24 pixels for the frame and margins.
  oneri_->setFixedHeight(oneri_->fontMetrics().lineSpacing() * 3 + 24);
  // Runs at each edit, typed or set by code. It caps the length and then lets onerileriCiz()
  // decide whether the send button is enabled.
  connect(oneri_, &QPlainTextEdit::textChanged, this, [this] {
    const QString m = oneri_->toPlainText();
    if (m.size() > 1000) {
      // setPlainText() would emit textChanged again and enter this handler a second time. The
      // blocker ends with this block.
      const QSignalBlocker sus(oneri_);
      oneri_->setPlainText(m.left(1000));
      // setPlainText() puts the cursor at the start; without this line, typing on at the limit
      // would continue in front of the text.
      oneri_->moveCursor(QTextCursor::End);
    }
    onerileriCiz();
  });
  oy->addWidget(oneri_);
  auto *gs = new QHBoxLayout;
  // Passing no topic marks a free suggestion; _oner() then empties the text field once it is sent.
  gonder_ = isletme_ayar_odeme_ortak::markaDugme(
      QStringLiteral("Öneriyi gönder"),
      [this] { bilesenler::arkada(_oner(oneri_->toPlainText(), std::nullopt), this); }, false, oneriKutusu_);
  gonder_->setObjectName(QStringLiteral("gonder"));
  gs->addWidget(gonder_);
  oneriMesajEtiketi_ = rehberYazi(QString(), oneriKutusu_, QStringLiteral("oneriMesaji"));
  gs->addWidget(oneriMesajEtiketi_, 1);
  oy->addLayout(gs);
  auto *liste = new QWidget(oneriKutusu_);
  oneriListesi_ = new QVBoxLayout(liste);
  oneriListesi_->setContentsMargins(0, 0, 0, 0);
  oneriListesi_->setSpacing(6);
  oy->addWidget(liste);
  cocuklar << oneriKutusu_;

  auto *cizgi = new QFrame;
  cizgi->setFrameShape(QFrame::HLine);
  renk::stilVer(cizgi, QStringLiteral("color:@kenar;"));
  cocuklar << cizgi;
  auto *og = new QWidget;
  auto *ogd = new ogeler::AkisDuzeni(og, 8);
  ogd->setContentsMargins(0, 0, 0, 0);
  ogd->addWidget(rehberYazi(QStringLiteral("Öğretici:"), og));
  QPushButton *tur = isletme_ayar_odeme_ortak::cerceveliDugme(
      QStringLiteral("Ekran turunu başlat"), [] { ogretici::turAcik().ayarla(true); }, {}, true, og);
  tur->setObjectName(QStringLiteral("turBaslat"));
  ogd->addWidget(tur);
  QPushButton *tanitim = isletme_ayar_odeme_ortak::cerceveliDugme(
      QStringLiteral("Bölüm tanıtımlarını yeniden göster"),
      [this] { bilesenler::arkada(_tanitimlariGoster(), this); }, {}, true, og);
  tanitim->setObjectName(QStringLiteral("tanitimlar"));
  ogd->addWidget(tanitim);
  ogreticiEtiketi_ = rehberYazi(QString(), og, QStringLiteral("ogreticiMesaji"));
  ogd->addWidget(ogreticiEtiketi_);
  cocuklar << og;

  auto *kart = new isletme_ayar_isletme_ortak::AyarKarti(cocuklar, 12, 16, 16, this);
  renk::stilVer(kart, QStringLiteral("font-size:14pt;"));
  dis->addWidget(kart);
  // The first draw has neither topics nor a failure and so shows "Yükleniyor…". The reads are not
  // awaited, and each one draws again when it is done.
  ciz();
  _rehberiOku();
  _onerileriOku();
  turuOku();
}

// Until the kind is known, or if it cannot be read, tur_ stays empty: the badge is hidden and
// benim() accepts only the topics meant for everyone.
QCoro::Task<> UygulamaRehberiKutusu::turuOku() {
  // The box can be deleted while the coroutine waits. The QPointer then turns null, and it must be
  // checked after each wait before any member is used.
  QPointer<UygulamaRehberiKutusu> ben(this);
  std::optional<IsletmeProfili> p;
  try {
    p = co_await isletme_profili::oku(kod_);
  } catch (...) {
    co_return;  // without the kind only the topics for every kind are "mine"
  }
  if (!ben || !p) co_return;
  tur_ = p->profil;
  ciz();
}

// Only an answer with status 200 is parsed; another status or an exception leads to the failure
// text. A 200 answer without any topic still counts as loaded, and konulariCiz() then shows its
// "nothing found" box.
QCoro::Task<> UygulamaRehberiKutusu::_rehberiOku() {
  QPointer<UygulamaRehberiKutusu> ben(this);
  duz_istemci::Basliklar basliklar;
  // Asks caches on the way to check with the server first, so that an edited guide shows up.
  basliklar.append(qMakePair(QByteArray("cache-control"), QByteArray("no-cache")));
  // All slashes at the end are removed, so that the joined path begins with exactly one.
  QString web = ayarlar::webAdresi();
  while (web.endsWith(QLatin1Char('/'))) web.chop(1);
  const QUrl adres(web + QStringLiteral("/rehber/uygulama-rehberi.txt"));
  // Copied when the fetch starts; a later zamanAsimiAyarla() does not change a fetch under way.
  const int sure = isletme_ayar_rehber::rehberSuresiMs;
  std::optional<QList<Konu>> konular;
  try {
    const duz_istemci::Cevap c =
        co_await duz_istemci::getir(adres, std::move(basliklar), sure, sure, QStringLiteral("Rehber"));
    if (c.durum == 200) konular = isletme_ayar_rehber::_ayristir(duz_istemci::utf8(c.govde));
  } catch (...) {
    // Shown below as the guide's one failure text; there is no retry.
  }
  if (!ben) co_return;
  if (konular)
    konular_ = std::move(konular);
  else
    yuklemeHatasi_ = QStringLiteral("Rehber şu an yüklenemedi; biraz sonra tekrar deneyin.");
  ciz();
}

// Replaces the whole list with the backend's answer, skipping entries that are not objects.
// _oner() and _geriAl() rely on it to show their result.
QCoro::Task<> UygulamaRehberiKutusu::_onerileriOku() {
  QPointer<UygulamaRehberiKutusu> ben(this);
  const Json a = json::nesne("f", json::ss(kod_));
  Json c;
  try {
    c = co_await Agac::rpc(QStringLiteral("ozellik_onerilerim"), a);
  } catch (...) {
    co_return;  // the list stays as it was
  }
  if (!ben) co_return;
  oneriler_.clear();
  for (const Json &e : json::liste(c))
    if (e.is_object()) oneriler_.append(e);
  // A full draw, because the "yok" rows of the topics also depend on these suggestions.
  ciz();
}

// Sends either a free suggestion (text, no topic) or a vote for a guide row (empty text, the row
// as topic). The arguments are taken by value on purpose: the text of a vote belongs to a button
// in the topic list, which the ciz() below empties, and the coroutine still needs it afterwards.
QCoro::Task<> UygulamaRehberiKutusu::_oner(QString metin, std::optional<QString> konu) {
  QPointer<UygulamaRehberiKutusu> ben(this);
  oneriMesaji_.clear();
  ciz();
  // The current search goes along with the suggestion. An absent topic or search is sent as an
  // explicit null, so all four keys are present in every call.
  const QString arama = ara_->text().trimmed();
  Json a = json::nesne("f", json::ss(kod_), "metin", json::ss(metin));
  a["konu"] = konu ? Json(json::ss(*konu)) : Json();
  a["arama"] = arama.isEmpty() ? Json() : Json(json::ss(arama));
  try {
    co_await Agac::rpc(QStringLiteral("ozellik_oner"), a);
  } catch (...) {
    // The exception has to be fetched inside the handler; the text is a local, so this can happen
    // before the check of the box.
    const QString h = isletme_ayar_isletme_ortak::ayarHataMetni(std::current_exception());
    if (!ben) co_return;
    oneriMesaji_ = h;
    ciz();
    co_return;
  }
  if (!ben) co_return;
  // A vote leaves the field alone, since it may hold a suggestion still being typed. After a
  // failure the text also stays, ready to be sent again.
  if (!konu) oneri_->clear();
  oneriMesaji_ =
      QStringLiteral("Öneriniz bize ulaştı, teşekkürler. Yanıtımız burada ve bildirimlerde görünür.");
  ciz();
  // The new entry, with its id and state, comes from the backend. A voted row changes from "Bunu
  // istiyorum" to "İstediniz" only when this read succeeds.
  co_await _onerileriOku();
}

// Withdraws a suggestion. The entry is not removed locally; it disappears when the list read
// afterwards no longer has it.
QCoro::Task<> UygulamaRehberiKutusu::_geriAl(Json id) {
  QPointer<UygulamaRehberiKutusu> ben(this);
  Json a = json::nesne("f", json::ss(kod_));
  a["oneri"] = std::move(id);
  try {
    co_await Agac::rpc(QStringLiteral("ozellik_onerisini_geri_al"), a);
  } catch (...) {
    const QString h = isletme_ayar_isletme_ortak::ayarHataMetni(std::current_exception());
    if (!ben) co_return;
    oneriMesaji_ = h;
    ciz();
    co_return;
  }
  if (!ben) co_return;
  co_await _onerileriOku();
}

QCoro::Task<> UygulamaRehberiKutusu::_tanitimlariGoster() {
  QPointer<UygulamaRehberiKutusu> ben(this);
  ogreticiMesaji_.clear();
  ciz();
  // The failure is kept for later because the marks must be read again in both cases, and C++ does
  // not allow co_await inside a catch handler.
  std::exception_ptr hata;
  try {
    co_await ogretici::ogreticiIsaretiniKaldir(QStringLiteral("tanitim:%"));
  } catch (...) {
    hata = std::current_exception();
  }
  // The marks are read again either way: the screen shows what the backend holds.
  co_await ogretici::ogreticiOku();
  if (!ben) co_return;
  // A failed write is not reported as done.
  ogreticiMesaji_ = hata ? isletme_ayar_isletme_ortak::ayarHataMetni(hata)
                         : QStringLiteral("Bölüm tanıtımları yeniden gösterilecek.");
  // ciz() sets only the text and visibility of this label, so its colour has to be chosen here.
  ogeler::rol(ogreticiEtiketi_, hata ? ogeler::Rol::hata : ogeler::Rol::basari);
  ciz();
}

// The redraw comes from the field's textChanged signal; setting the text it already has does
// nothing.
void UygulamaRehberiKutusu::ara(const QString &metin) { ara_->setText(metin); }

// Needs the full ciz(), as the styles of the two filter buttons change along with the topics.
void UygulamaRehberiKutusu::butunTurler(bool hepsi) {
  hepsi_ = hepsi;
  ciz();
}

// Open topics are remembered by title, so they stay open across redraws, and topics with the same
// title open together. During a search every listed topic is open anyway, and a change made here
// shows only once the search is cleared.
void UygulamaRehberiKutusu::konuAcKapa(const QString &baslik) {
  if (acik_.contains(baslik))
    acik_.remove(baslik);
  else
    acik_.insert(baslik);
  // `baslik` may refer to the string held by the pressed header, which this redraw takes out of
  // the list, so it must not be used after this call.
  konulariCiz();
}

// Whether a topic is for this business. A topic for {"market"} is not for a "restoran": it is left
// out of the normal view and gets the "başka tür" chip elsewhere.
bool UygulamaRehberiKutusu::benim(const Konu &k) const {
  if (k.turler.contains(QStringLiteral("hepsi")) || k.turler.contains(QStringLiteral("turler"))) return true;
  return !tur_.isEmpty() && k.turler.contains(tur_);
}

// The topics to draw, in guide order, each with the indexes of its matching rows. The entries
// point into konular_ and are valid only as long as that list is not replaced.
QList<UygulamaRehberiKutusu::Gosterilen> UygulamaRehberiKutusu::gosterilenler() const {
  QList<Gosterilen> l;
  if (!konular_) return l;
  const QString aranan = isletme_ayar_rehber::_sade(ara_->text().trimmed());
  for (const Konu &k : *konular_) {
    // A search looks through all kinds whatever the filter buttons say.
    if (!hepsi_ && aranan.isEmpty() && !benim(k)) continue;
    Gosterilen g{&k, {}};
    if (!aranan.isEmpty()) {
      for (int i = 0; i < k.satirlar.size(); ++i)
        if (isletme_ayar_rehber::_sade(k.satirlar[i].metin).contains(aranan)) g.eslesen.insert(i);
      // A match in the title alone keeps the topic, with no row marked.
      if (!isletme_ayar_rehber::_sade(k.baslik).contains(aranan) && g.eslesen.isEmpty()) continue;
    }
    l.append(g);
  }
  return l;
}

// Brings everything that changes in line with the members. It can be called at any time after
// construction, also before the reads have finished.
void UygulamaRehberiKutusu::ciz() {
  turRozeti_->setVisible(!tur_.isEmpty());
  turRozeti_->setText(QStringLiteral("İşletme türünüz: ") + isletme_ayar_rehber::turAdi(tur_));
  const QString secili = QStringLiteral(
      "background:@marka;color:@markaUstu;border:none;border-radius:6px;"
      "padding:4px 10px;");
  const QString secilmedi = QStringLiteral(
      "background:@saydam;color:@metinKoyu;border:1px solid @kenarKoyu;"
      "border-radius:6px;padding:4px 10px;");
  renk::stilVer(benimDugme_,
                QStringLiteral("QPushButton{") + (hepsi_ ? secilmedi : secili) + QLatin1Char('}'));
  renk::stilVer(hepsiDugme_,
                QStringLiteral("QPushButton{") + (hepsi_ ? secili : secilmedi) + QLatin1Char('}'));
  ogreticiEtiketi_->setText(ogreticiMesaji_);
  ogreticiEtiketi_->setVisible(!ogreticiMesaji_.isEmpty());
  konulariCiz();
  onerileriCiz();
}

// Makes the widget for one row. Headings and plain or "nerede" rows are single labels; "uyari",
// "arti", "eksi" and "yok" rows are boxes with a sign or chip in front. `eslesti` adds a border to
// mark a search hit.
QWidget *UygulamaRehberiKutusu::satirCiz(const Satir &s, bool eslesti, QWidget *ust) {
  const QString vurgu = eslesti ? QStringLiteral("border:2px solid @uyariVurgu;") : QString();
  if (s.tur == QLatin1String("alt")) {
    auto *l = rehberYazi(s.metin, ust, QStringLiteral("satir:alt"));
    ogeler::rol(l, ogeler::Rol::koyu, QStringLiteral("font-weight:700;font-size:14pt;margin-top:8px;"));
    return l;
  }
  // The long condition also catches kinds unknown here and draws them as plain text, so the code
  // below deals with the four boxed kinds only.
  if (s.tur == QLatin1String("metin") || s.tur == QLatin1String("nerede") ||
      (s.tur != QLatin1String("yok") && s.tur != QLatin1String("uyari") && s.tur != QLatin1String("arti") &&
       s.tur != QLatin1String("eksi"))) {
    const bool nerede = s.tur == QLatin1String("nerede");
    auto *l = rehberYazi(nerede ? yazi_tipi::yedekli(QStringLiteral("📍 "), QString()) + s.metin : s.metin,
                         ust, QStringLiteral("satir:") + (nerede ? s.tur : QStringLiteral("metin")));
    if (nerede)
      ogeler::rol(l, ogeler::Rol::zemin, QStringLiteral("padding:4px 8px;border-radius:6px;") + vurgu);
    else
      ogeler::rol(l, ogeler::Rol::metin,
                  vurgu.isEmpty() ? QString() : QStringLiteral("padding:2px;") + vurgu);
    return l;
  }
  auto *kutu = new QFrame(ust);
  kutu->setObjectName(QStringLiteral("satir:") + s.tur);
  auto *y = new QHBoxLayout(kutu);
  y->setContentsMargins(8, 6, 8, 6);
  y->setSpacing(6);
  ogeler::Rol r = ogeler::Rol::bilgiKutusu;
  QString isaret;
  if (s.tur == QLatin1String("uyari")) {
    r = ogeler::Rol::hataKutusu;
    // The second character asks for the emoji form of the sign.
    isaret = QStringLiteral("⚠\uFE0F");
  } else if (s.tur == QLatin1String("arti")) {
    r = ogeler::Rol::basariKutusu;
    isaret = QStringLiteral("✓");
  } else if (s.tur == QLatin1String("eksi")) {
    r = ogeler::Rol::hataKutusu;
    isaret = QStringLiteral("✕");
  }
  ogeler::rol(kutu, r, QStringLiteral("QFrame{border-radius:6px;") + vurgu + QLatin1Char('}'));
  if (s.tur == QLatin1String("yok")) {
    auto *cip = rehberYazi(QStringLiteral("Henüz yok"), kutu);
    cip->setWordWrap(false);
    ogeler::rol(cip, ogeler::Rol::rozet, QStringLiteral("border-radius:8px;padding:1px 6px;font-size:11px;"));
    y->addWidget(cip, 0, Qt::AlignTop);
    y->addWidget(rehberYazi(s.metin, kutu, QStringLiteral("metin")), 1);
    // The latest suggestion voted for this row, if any.
    const Json *oy = nullptr;
    // There is no break, so the last match in the list wins. Row and vote are linked only by the
    // exact text: if the row is reworded in the guide, its button comes back.
    for (const Json &o : oneriler_)
      if (json::metin(json::uye(o, "konu")) == s.metin && !s.metin.isEmpty()) oy = &o;
    if (!oy) {
      // The row's text is copied into the callback, since the press can come long after this draw.
      QPushButton *b = isletme_ayar_odeme_ortak::markaDugme(
          QStringLiteral("Bunu istiyorum"),
          [this, m = s.metin] { bilesenler::arkada(_oner(QString(), m), this); }, true, kutu);
      b->setObjectName(QStringLiteral("istiyorum"));
      y->addWidget(b, 0, Qt::AlignTop);
    } else {
      QString m =
          QStringLiteral("İstediniz · ") + rehberOneriDurumu(json::metin(json::uye(*oy, "durum"))).etiket;
      const QString yanit = json::metin(json::uye(*oy, "yanit"));
      if (!yanit.isEmpty()) m += QStringLiteral(" — ") + yanit;
      auto *l = rehberYazi(m, kutu, QStringLiteral("istediniz"));
      ogeler::rol(l, ogeler::Rol::markaMetni);
      y->addWidget(l, 0, Qt::AlignTop);
    }
    return kutu;
  }
  auto *i = rehberYazi(isaret, kutu, QStringLiteral("isaret"));
  i->setWordWrap(false);
  renk::stilVer(i, QStringLiteral("font-weight:bold;"));
  y->addWidget(i, 0, Qt::AlignTop);
  auto *m = rehberYazi(s.metin, kutu, QStringLiteral("metin"));
  if (s.tur == QLatin1String("uyari")) renk::stilVer(m, QStringLiteral("font-weight:600;"));
  y->addWidget(m, 1);
  return kutu;
}

// Rebuilds the topic area in one of four states: failed, loading, nothing found, or the list of
// cards.
void UygulamaRehberiKutusu::konulariCiz() {
  QWidget *ust = konuDuzeni_->parentWidget();
  bilesenler::duzeniBosalt(konuDuzeni_);
  if (!yuklemeHatasi_.isEmpty()) {
    auto *h = rehberYazi(yuklemeHatasi_, ust, QStringLiteral("yuklemeHatasi"));
    ogeler::rol(h, ogeler::Rol::hata);
    konuDuzeni_->addWidget(h);
  }
  if (!konular_) {
    if (yuklemeHatasi_.isEmpty()) {
      auto *y = rehberYazi(QStringLiteral("Yükleniyor…"), ust, QStringLiteral("yukleniyor"));
      ogeler::rol(y, ogeler::Rol::ikincil);
      konuDuzeni_->addWidget(y);
    }
    return;
  }
  const QList<Gosterilen> l = gosterilenler();
  // Trimmed just as in gosterilenler(), so that a field with only blanks does not count as a
  // search.
  const bool araniyor = !ara_->text().trimmed().isEmpty();
  if (l.isEmpty()) {
    auto *kutu = new QFrame(ust);
    kutu->setObjectName(QStringLiteral("bulunamadi"));
    ogeler::rol(kutu, ogeler::Rol::zemin, QStringLiteral("#bulunamadi{border-radius:8px;}"));
    auto *y = new QVBoxLayout(kutu);
    y->setContentsMargins(12, 10, 12, 10);
    y->addWidget(rehberYazi(
        QStringLiteral("\"") + ara_->text() +
            QStringLiteral("\" için bir şey bulunamadı. Uygulamada olmayan bir şey mi arıyorsunuz?"),
        kutu, QStringLiteral("bulunamadiMetni")));
    QPushButton *b = isletme_ayar_odeme_ortak::cerceveliDugme(
        QStringLiteral("Bize önerin"),
        [this] {
          // Replaces whatever the suggestion field held. The field's change handler runs as well,
          // so the length cap and the send button's state apply to this text too.
          oneri_->setPlainText(ara_->text().trimmed());
          // The suggestion box into view, centred.
          for (QWidget *w = parentWidget(); w; w = w->parentWidget())
            if (auto *a = qobject_cast<QScrollArea *>(w)) {
              // Half the visible height as margin on both sides brings the box to the middle. Only
              // the nearest enclosing scroll area is moved; without one nothing scrolls.
              a->ensureWidgetVisible(oneriKutusu_, 0, a->viewport()->height() / 2);
              break;
            }
        },
        {}, true, kutu);
    b->setObjectName(QStringLiteral("bizeOnerin"));
    y->addWidget(b, 0, Qt::AlignLeft);
    konuDuzeni_->addWidget(kutu);
    return;
  }
  int sira = 0;
  for (const Gosterilen &g : l) {
    // Numbers the cards as shown, not by their place in the guide: a topic that is fifth there
    // becomes 1 when it is the only hit.
    ++sira;
    const Konu &k = *g.b;
    // A search opens each card, as its marked rows would otherwise stay hidden; acik_ is left
    // unchanged, so clearing the search restores the earlier view.
    const bool acik = araniyor || acik_.contains(k.baslik);
    auto *kart = new QFrame(ust);
    kart->setObjectName(QStringLiteral("konu"));
    renk::stilVer(kart, QStringLiteral("QFrame#konu{border:1px solid @kenar;border-radius:8px;}"));
    auto *ky = new QVBoxLayout(kart);
    ky->setContentsMargins(10, 8, 10, 8);
    ky->setSpacing(8);
    auto *bas = new KonuBasligi([this, t = k.baslik] { konuAcKapa(t); }, kart);
    bas->setObjectName(QStringLiteral("konuBasligi"));
    auto *by = new QHBoxLayout(bas);
    by->setContentsMargins(0, 0, 0, 0);
    by->setSpacing(8);
    auto *no = rehberYazi(QString::number(sira), bas, QStringLiteral("sira"));
    no->setWordWrap(false);
    no->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    no->setFixedWidth(28);
    ogeler::rol(no, ogeler::Rol::ikincil, QStringLiteral("font-family:monospace;"));
    by->addWidget(no);
    auto *t = rehberYazi(k.baslik, bas, QStringLiteral("konuAdi"));
    renk::stilVer(t, QStringLiteral("font-size:16pt;font-weight:600;"));
    by->addWidget(t, 1);
    if (!benim(k)) {
      auto *c = rehberYazi(QStringLiteral("başka tür"), bas, QStringLiteral("baskaTur"));
      c->setWordWrap(false);
      ogeler::rol(c, ogeler::Rol::zemin, QStringLiteral("border-radius:8px;padding:1px 6px;font-size:11px;"));
      by->addWidget(c);
    }
    by->addWidget(rehberYazi(acik ? QStringLiteral("▾") : QStringLiteral("▸"), bas, QStringLiteral("ok")));
    ky->addWidget(bas);
    if (acik) {
      auto *cz = new QFrame(kart);
      cz->setFrameShape(QFrame::HLine);
      renk::stilVer(cz, QStringLiteral("color:@kenar;"));
      ky->addWidget(cz);
      // A hit in an "alt" heading keeps the topic in the list but gets no border. The indexes in
      // eslesen refer to this same row order.
      for (int i = 0; i < k.satirlar.size(); ++i)
        ky->addWidget(satirCiz(k.satirlar[i],
                               g.eslesen.contains(i) && k.satirlar[i].tur != QLatin1String("alt"), kart));
    }
    konuDuzeni_->addWidget(kart);
  }
}

// Rebuilds the suggestion list and refreshes the send button and the message. It also runs at each
// edit of the suggestion field.
void UygulamaRehberiKutusu::onerileriCiz() {
  // Blanks at the ends do not count: "ab " has two characters and keeps the button off, "abc"
  // turns it on.
  gonder_->setEnabled(oneri_->toPlainText().trimmed().size() >= 3);
  oneriMesajEtiketi_->setText(oneriMesaji_);
  oneriMesajEtiketi_->setVisible(!oneriMesaji_.isEmpty());
  QWidget *ust = oneriListesi_->parentWidget();
  bilesenler::duzeniBosalt(oneriListesi_);
  if (oneriler_.isEmpty()) return;
  auto *cz = new QFrame(ust);
  cz->setFrameShape(QFrame::HLine);
  renk::stilVer(cz, QStringLiteral("color:@kenar;"));
  oneriListesi_->addWidget(cz);
  auto *b = rehberYazi(QStringLiteral("Önerileriniz"), ust);
  renk::stilVer(b, QStringLiteral("font-weight:600;font-size:12pt;"));
  oneriListesi_->addWidget(b);
  for (const Json &o : oneriler_) {
    auto *kart = new QFrame(ust);
    kart->setObjectName(QStringLiteral("oneriKarti"));
    ogeler::rol(kart, ogeler::Rol::yuzey, QStringLiteral("#oneriKarti{border-radius:6px;}"));
    auto *y = new QVBoxLayout(kart);
    y->setContentsMargins(8, 6, 8, 6);
    const QString konu = json::metin(json::uye(o, "konu")), metin = json::metin(json::uye(o, "metin"));
    // A vote shows its guide row, a free suggestion its text, and an entry with both shows them as
    // "row — text".
    QString bas = konu.isEmpty() ? metin : konu;
    if (!konu.isEmpty() && !metin.isEmpty()) bas += QStringLiteral(" — ") + metin;
    y->addWidget(rehberYazi(bas, kart, QStringLiteral("oneriMetni")));
    auto *satir = new QWidget(kart);
    auto *sd = new ogeler::AkisDuzeni(satir, 8);
    sd->setContentsMargins(0, 0, 0, 0);
    const QString durum = json::metin(json::uye(o, "durum"));
    const RehberOneriDurumu d = rehberOneriDurumu(durum);
    auto *cip = rehberYazi(d.etiket, satir, QStringLiteral("durum"));
    cip->setWordWrap(false);
    ogeler::rol(cip, d.rol, QStringLiteral("border-radius:8px;padding:1px 6px;font-size:11px;"));
    sd->addWidget(cip);
    // A time that is missing, zero or negative is shown as "-".
    const std::optional<qint64> ms = json::msMi(json::uye(o, "zaman"));
    auto *z = rehberYazi(
        ms && *ms > 0 ? tema::tarihMetni(*ms) + QLatin1Char(' ') + tema::saatMetni(*ms) : QStringLiteral("-"),
        satir, QStringLiteral("zaman"));
    z->setWordWrap(false);
    ogeler::rol(z, ogeler::Rol::ikincil);
    sd->addWidget(z);
    // Withdrawing is offered only while the state is still "yeni".
    if (durum == QLatin1String("yeni")) {
      auto *g = new QPushButton(QStringLiteral("geri al"), satir);
      g->setObjectName(QStringLiteral("geriAl"));
      ogeler::rol(g, ogeler::Rol::sonukBaglanti);
      // The id is copied in the form the backend gave it and goes back unchanged.
      connect(g, &QPushButton::clicked, this,
              [this, id = json::uye(o, "id")] { bilesenler::arkada(_geriAl(id), this); });
      sd->addWidget(g);
    }
    y->addWidget(satir);
    const QString yanit = json::metin(json::uye(o, "yanit"));
    if (!yanit.isEmpty())
      y->addWidget(rehberYazi(QStringLiteral("Yanıtımız: ") + yanit, kart, QStringLiteral("yanit")));
    oneriListesi_->addWidget(kart);
  }
}
