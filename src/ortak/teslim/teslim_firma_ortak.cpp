/*
 * Gives the delivery screens of a firm their common parts: calls with a shown outcome, readers for
 * loose JSON and typed text, and themed boxes, buttons and fields. RpcDurumu carries a call: it
 * adds the firm code, awaits the procedure, keeps an error or success text and redraws the message
 * area from those two texts. The boxes and fields are built once from the values handed in and
 * report back through callbacks. The date and time pickers share one button-like base whose click
 * starts a dialog coroutine; a choice goes to the callback only, so the button shows it once the
 * owner builds the picker again. Code that resumes after a wait first checks that its object still
 * exists, by a shared flag in RpcDurumu and by QPointer in the pickers.
 */
#include "ortak/teslim/teslim_firma_ortak.h"

#include <QFrame>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTimeZone>
#include <cmath>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/kart.h"
#include "ortak/ogeler/kisaltan_secim.h"
#include "ortak/ogeler/rol.h"
#include "ortak/stok/stok_ogeleri.h"
#include "platform/takvim_adlari.h"
#include "veri/firma.h"
#include "zemvar/metin.h"
#include "zemvar/paketler.h"

namespace teslim_firma {

namespace {

// Plain text format shows a "<" in a name or server message as typed instead of reading it as
// markup. Word wrap gives the label a height that follows its width, which is what sutunaKoy looks
// for when it hands out the full column width.
QLabel *yazi(const QString &metin, const QString &ad, QWidget *ust) {
  auto *l = new QLabel(metin, ust);
  l->setObjectName(ad);
  l->setTextFormat(Qt::PlainText);
  l->setWordWrap(true);
  return l;
}

// The children in a left-aligned column of `y`.
void sutunaKoy(QVBoxLayout *y, const QList<QWidget *> &cocuklar) {
  // Null entries are skipped, so a caller can put an optional part in the list without testing for
  // it.
  for (QWidget *c : cocuklar)
    if (c) y->addWidget(c, 0, Qt::AlignLeft);
  // A child that wants the width gets it (boxes, lists, message lines), and
  // so does one whose height follows its width (a wrapped text, a row that
  // wraps): the column gives it the height its lines need at the column's
  // width, which a narrower place at the left would cut.
  for (int i = 0; i < y->count(); ++i)
    if (QWidget *c = y->itemAt(i)->widget();
        c && ((c->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag) || c->hasHeightForWidth()))
      y->setAlignment(c, {});
}

// The new layout installs itself on `w`, so `w` must not have a layout yet; Qt refuses a second
// one.
QVBoxLayout *sutun(QWidget *w, const QList<QWidget *> &cocuklar, int aralik, int ic) {
  auto *y = new QVBoxLayout(w);
  y->setContentsMargins(ic, ic, ic, ic);
  y->setSpacing(aralik);
  sutunaKoy(y, cocuklar);
  return y;
}

// The settings card with a 2 px border of a theme role over its surface's
// edge.

QLabel *alanEtiketi(const QString &metin, QWidget *ust) {
  auto *l = yazi(metin, QStringLiteral("alanEtiketi"), ust);
  ogeler::rol(l, ogeler::Rol::etiket, QStringLiteral("font-size:13px;"));
  return l;
}

}  // namespace

// ---------------------------------------------------------------- calls

namespace {
// The outcome of a call already started.
QCoro::Task<RpcSonucu> sonucu(QCoro::Task<Json> is) {
  // Whatever the awaited call throws ends up as a text in the result, so the awaiting code gets a
  // value and no exception. A set `hata` marks the failure, and the data is null then; on success
  // `hata` is nullopt, even when the answer itself is empty.
  std::exception_ptr hata;
  Json veri;
  try {
    veri = co_await std::move(is);
  } catch (...) {
    hata = std::current_exception();
  }
  if (!hata) co_return RpcSonucu{std::nullopt, std::move(veri)};
  co_return RpcSonucu{hataYazisi(hata), nullptr};
}
}  // namespace

// Not a coroutine itself: the procedure is called right here and its task moves into sonucu, where
// the await sits inside the try.
QCoro::Task<RpcSonucu> rpcDene(Yordam yordam, Json argumanlar) {
  return sonucu(yordam(std::move(argumanlar)));
}

// A blank error gets a general sentence, because mesajSatirlari draws no box for an empty text and
// the failure would go unseen.
QString hataYazisi(std::exception_ptr hata) {
  QString metin = paketler::hataMetni(hata);
  if (metin.trimmed().isEmpty()) metin = QStringLiteral("İşlem yapılamadı.");
  return metin;
}

// "f" is written first and the arguments are laid over it, so an "f" among them wins: code "A1"
// with {"f":"B2","x":1} gives {"f":"B2","x":1}. Arguments that are not an object, such as null,
// leave just the firm code.
Json fIlkArgumanlar(const QString &kod, const Json &argumanlar) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  if (argumanlar.is_object())
    for (auto it = argumanlar.begin(); it != argumanlar.end(); ++it) a[it.key()] = it.value();
  return a;
}

RpcDurumu::RpcDurumu(QString isletmeKodu)
    : isletmeKodu_(std::move(isletmeKodu)), canli_(std::make_shared<bool>(true)) {}

// Calls still waiting hold their own copy of the flag's pointer, so they can read the false after
// this object is gone.
RpcDurumu::~RpcDurumu() { *canli_ = false; }

// Hands cagirIle a runner made from the procedure; the runner holds its own copy of it, as the
// call can outlast this function.
QCoro::Task<std::optional<CagriSonucu>> RpcDurumu::cagir(Yordam yordam, Json argumanlar,
                                                         std::optional<QString> basariMetni) {
  return cagirIle([yordam](Json a) { return rpcDene(yordam, std::move(a)); }, std::move(argumanlar),
                  std::move(basariMetni));
}

// Nullopt comes back both when the call failed and when the screen went away meanwhile; a success
// always carries a CagriSonucu, even with empty data. The old error is cleared on each call, but
// the old success text only when this call brings its own, so a plain reload after a save leaves
// the "saved" line standing.
QCoro::Task<std::optional<CagriSonucu>> RpcDurumu::cagirIle(std::function<QCoro::Task<RpcSonucu>(Json)> dene,
                                                            Json argumanlar,
                                                            std::optional<QString> basariMetni) {
  // Copied into the coroutine before the wait: once the object is destroyed its member canli_ can
  // no longer be read, while this copy keeps the flag alive.
  const std::shared_ptr<bool> canli = canli_;
  sonHata_.clear();
  if (basariMetni) sonBilgi_.clear();
  degisti();
  Json gonderilen = fIlkArgumanlar(isletmeKodu_, argumanlar);
  RpcSonucu s = co_await dene(std::move(gonderilen));
  // The screen is gone: its state is not touched.
  if (!*canli) co_return std::nullopt;
  if (!s.hata) {
    if (basariMetni) {
      sonBilgi_ = *basariMetni;
      degisti();
    }
    co_return CagriSonucu{std::move(s.veri)};
  }
  sonHata_ = *s.hata;
  degisti();
  co_return std::nullopt;
}

// The error comes first, and both rows can stand together: a call without a success text that
// fails leaves the earlier success text in place.
QList<QWidget *> RpcDurumu::mesajSatirlari(QWidget *ust) const {
  QList<QWidget *> l;
  if (!sonHata_.isEmpty()) l << hataKutusu(sonHata_, ust);
  if (!sonBilgi_.isEmpty()) l << bilgiKutusu(sonBilgi_, ust);
  return l;
}

// The new area takes the place of the earlier one in alan_, so degisti keeps just the latest area
// up to date. With no rows it is hidden, which spares the surrounding layout an empty gap.
QWidget *RpcDurumu::mesajAlani(QWidget *ust) {
  auto *w = new QWidget(ust);
  w->setObjectName(QStringLiteral("mesajAlani"));
  w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
  auto *y = new QVBoxLayout(w);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(6);
  alan_ = w;
  for (QWidget *m : mesajSatirlari(w)) y->addWidget(m);
  w->setVisible(y->count() > 0);
  return w;
}

// Replaces both texts at once; an empty string removes that row.
void RpcDurumu::mesajlariAyarla(const QString &hata, const QString &bilgi) {
  sonHata_ = hata;
  sonBilgi_ = bilgi;
  degisti();
}

// Rebuilds the rows from the two texts instead of patching them. mesajlarDegisti runs last, when
// the area already agrees with the texts, and also when no area was made, so a screen that places
// mesajSatirlari itself can follow.
void RpcDurumu::degisti() {
  if (alan_) {
    auto *y = qobject_cast<QVBoxLayout *>(alan_->layout());
    // The old rows go first; otherwise each change would add its rows below the former ones.
    bilesenler::duzeniBosalt(y);
    const QList<QWidget *> satirlar = mesajSatirlari(alan_);
    for (QWidget *m : satirlar) {
      y->addWidget(m);
      // At once, not at the next turn of the event loop.
      m->show();
    }
    alan_->setVisible(!satirlar.isEmpty());
  }
  mesajlarDegisti();
}

// The result is an array of objects whatever comes in, so callers can loop and read keys without
// type checks: [1,{"a":2},null] gives [{"a":2}], and null gives [].
Json liste(const Json &deger) {
  Json l = Json::array();
  if (deger.is_array())
    for (const Json &e : deger)
      if (e.is_object()) l.push_back(e);
  return l;
}

const Json &harita(const Json &deger) { return json::harita(deger); }

// Every equal entry is dropped before the id is added once at the end, so choosing twice makes no
// duplicate: [1,2,1] with id 1 gives [2,1] when chosen and [2] when not. The list passed in stays
// as it was.
Json secimle(const Json &secilenler, const Json &id, bool secili) {
  Json yeni = Json::array();
  for (const Json &i : secilenler)
    if (i != id) yeni.push_back(i);
  if (secili) yeni.push_back(id);
  return yeni;
}

QCoro::Task<std::optional<Konum>> merkezGetir(QString kod) {
  try {
    co_return co_await Firma::merkez(std::move(kod));
  } catch (...) {
    // A failed read is no position: the search starts without a centre.
    co_return std::nullopt;
  }
}

// ---------------------------------------------------------------- text

QString kucuk(const QString &s) { return metin::kucukTr(s); }

// Takes the last two parts and drops the year: "2024-03-07" gives "07.03". A text without a dash
// is returned unchanged.
QString gunYazisi(const QString &gun) {
  const QStringList p = gun.split(QLatin1Char('-'));
  if (p.size() < 2) return gun;
  return p[p.size() - 1] + QLatin1Char('.') + p[p.size() - 2];
}

// Reads a typed number with either decimal sign and gives 0 for what is not a number: "12" stays
// the integer 12, "12,5" becomes 12.5, "" gives 0. A thousands point is not understood: "1.234,5"
// turns into "1.234.5", fits neither pattern and gives 0.
Json sayi(const QString &metin) {
  QString m = metin;
  m.replace(QLatin1Char(','), QLatin1Char('.'));
  m = m.trimmed();
  static const QRegularExpression tam(QStringLiteral("^[+-]?[0-9]+$"));
  static const QRegularExpression ondalik(
      QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
  bool tamam = false;
  if (tam.match(m).hasMatch()) {
    // Digits beyond the 64-bit range fail here and fall through to the decimal pattern, which also
    // takes plain digits, so they come back as a double with less precision.
    const qlonglong t = m.toLongLong(&tamam);
    if (tamam) return static_cast<std::int64_t>(t);
  }
  if (!ondalik.match(m).hasMatch()) return 0;
  const double d = m.toDouble(&tamam);
  // Catches a well-formed number too large for a double, such as "1e999".
  if (!tamam || !std::isfinite(d)) return 0;
  return d;
}

// "2024-03" gives the name of month 3 and "2024"; a day after the month is ignored. A text without
// a dash or with a month outside 1 to 12, such as "2024-13", is returned as it came, so ayAdi gets
// only 1 to 12.
QString ayYazi(const QString &ay) {
  const QStringList p = ay.split(QLatin1Char('-'));
  if (p.size() < 2) return ay;
  bool tamam = false;
  const int n = p[1].toInt(&tamam);
  if (!tamam || n < 1 || n > 12) return ay;
  return takvim_adlari::ayAdi(n) + QLatin1Char(' ') + p[0];
}

// ---------------------------------------------------------------- boxes

QWidget *beyazKutu(const QList<QWidget *> &cocuklar, int aralik, std::optional<tema::Rol> kenar,
                   QWidget *ust) {
  // The surface and its soft shadow are painted by the card in its own edge
  // (2 at the sides, 1 above, 3 below): the children stay 16 from the
  // surface's edge, 18 with a border.
  auto *k = new GolgeliKart({}, 8, 16, 12, ust);
  if (kenar) k->kenarAyarla(*kenar, 2);
  k->setObjectName(QStringLiteral("beyazKutu"));
  const int b = kenar ? 2 : 0;
  // The painted edge is added to the 16 of inner space: 16 + 2 = 18 at the sides, 16 + 1 = 17
  // above, 16 + 3 = 19 below. With a border each grows by its 2 px, to 20, 19, 20 and 21. A change
  // of the card's shadow edge has to be followed here.
  k->duzen()->setContentsMargins(18 + b, 17 + b, 18 + b, 19 + b);
  k->duzen()->setSpacing(aralik);
  sutunaKoy(k->duzen(), cocuklar);
  return k;
}

QWidget *cerceveliKart(const QList<QWidget *> &cocuklar, std::optional<ogeler::Rol> cerceve, QWidget *ust) {
  auto *k = new QFrame(ust);
  k->setObjectName(QStringLiteral("cerceveliKart"));
  k->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  sutun(k, cocuklar, 6, 12);
  // The radius is tied to the object name because QLabel is a QFrame too: a bare QFrame rule would
  // also round the labels inside. Renaming the card would lose the style.
  ogeler::rol(k, cerceve.value_or(ogeler::Rol::saydamCerceve),
              QStringLiteral("QFrame#cerceveliKart{border-radius:8px;}"));
  return k;
}

QWidget *cizgiliListe(const QList<QWidget *> &cocuklar, std::optional<int> enFazla,
                      std::optional<ogeler::Rol> cerceve, QWidget *ust) {
  auto *k = new QFrame(ust);
  k->setObjectName(QStringLiteral("cizgiliListe"));
  k->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  auto *dis = new QVBoxLayout(k);
  dis->setContentsMargins(1, 1, 1, 1);
  dis->setSpacing(0);
  // Made without a parent; one of the two branches below gives it its owner, the scroll area or
  // the frame.
  auto *ic = new QWidget;
  ic->setObjectName(QStringLiteral("cizgiliListeIci"));
  auto *y = new QVBoxLayout(ic);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(0);
  // A line is put before each child but the first one present, and null children are passed over
  // before that test: A, null, B gives A, one line, B.
  bool ilk = true;
  for (QWidget *c : cocuklar) {
    if (!c) continue;
    if (!ilk) {
      auto *cizgi = new QFrame(ic);
      cizgi->setObjectName(QStringLiteral("cizgiliListeCizgisi"));
      cizgi->setFixedHeight(1);
      ogeler::rol(cizgi, ogeler::Rol::kenarDolgusu);
      y->addWidget(cizgi);
    }
    ilk = false;
    y->addWidget(c);
  }
  if (enFazla) {
    auto *kaydir = bilesenler::kaydirmaAlani(k);
    kaydir->setObjectName(QStringLiteral("cizgiliListeKaydir"));
    kaydir->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    kaydir->setWidget(ic);
    kaydir->viewport()->setAutoFillBackground(false);
    // Must stay after setWidget, which switches the widget's background filling on. With it off
    // here and on the viewport, the frame's own ground shows behind the rows.
    ic->setAutoFillBackground(false);
    // The limit is on the frame, its 1 px margins included: 200 leaves 198 for the rows, and
    // longer lists scroll.
    k->setMaximumHeight(*enFazla);
    dis->addWidget(kaydir);
  } else {
    ic->setParent(k);
    dis->addWidget(ic);
  }
  ogeler::rol(k, cerceve.value_or(ogeler::Rol::saydamCerceve),
              QStringLiteral("QFrame#cizgiliListe{border-radius:8px;}"));
  return k;
}

QWidget *satir(QWidget *cocuk, int dikey, std::optional<ogeler::Rol> zemin, QWidget *ust) {
  auto *w = new QWidget(ust);
  w->setObjectName(QStringLiteral("satir"));
  auto *y = new QVBoxLayout(w);
  y->setContentsMargins(12, dikey, 12, dikey);
  if (cocuk) y->addWidget(cocuk);
  if (zemin) {
    // Has the widget paint the style sheet background the role brings. Without a ground the row
    // stays unpainted and shows what lies behind it.
    w->setAttribute(Qt::WA_StyledBackground);
    ogeler::rol(w, *zemin);
  }
  return w;
}

QLabel *renkliKutu(const QString &metin, ogeler::Rol rol, QWidget *ust) {
  auto *l = yazi(metin, QStringLiteral("renkliKutu"), ust);
  // Expanding makes sutunaKoy give the box the full column width, so the coloured strip does not
  // end where its text does.
  l->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  ogeler::rol(l, rol, QStringLiteral("QLabel{font-size:13px;padding:8px 12px;border-radius:6px;}"));
  return l;
}

QLabel *hataKutusu(const QString &metin, QWidget *ust) {
  auto *l = renkliKutu(metin, ogeler::Rol::hataKoyuSerit, ust);
  // The name can change after styling because renkliKutu's rule goes by the type QLabel and not by
  // an object name.
  l->setObjectName(QStringLiteral("hataSatiri"));
  return l;
}

QLabel *bilgiKutusu(const QString &metin, QWidget *ust) {
  auto *l = renkliKutu(metin, ogeler::Rol::onayMetinSeridi, ust);
  l->setObjectName(QStringLiteral("bilgiSatiri"));
  return l;
}

QLabel *kucukRozet(const QString &metin, ogeler::Rol rol, QWidget *ust) {
  auto *l = yazi(metin, QStringLiteral("kucukRozet"), ust);
  // One line and a Maximum width keep the badge at the size of its text: sutunaKoy widens a child
  // that expands or whose height follows its width, and this one does neither.
  l->setWordWrap(false);
  l->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
  ogeler::rol(l, rol, QStringLiteral("QLabel{font-size:11px;padding:2px 8px;border-radius:9px;}"));
  return l;
}

QLabel *baslikYazi(const QString &metin, QWidget *ust) {
  auto *l = yazi(metin, QStringLiteral("baslikYazi"), ust);
  ogeler::rol(l, ogeler::Rol::metin, QStringLiteral("font-size:15px;font-weight:600;"));
  return l;
}

QLabel *bilgiYazi(const QString &metin, QWidget *ust) {
  auto *l = yazi(metin, QStringLiteral("bilgiYazi"), ust);
  ogeler::rol(l, ogeler::Rol::basariKoyu, QStringLiteral("font-size:13px;"));
  return l;
}

QLabel *hataYazi(const QString &metin, QWidget *ust) {
  auto *l = yazi(metin, QStringLiteral("hataYazi"), ust);
  ogeler::rol(l, ogeler::Rol::hata, QStringLiteral("font-size:13px;"));
  return l;
}

// ---------------------------------------------------------------- buttons

QPushButton *markaDugme(const QString &metin, std::function<void()> eylem, bool kucukMu,
                        std::optional<ogeler::Rol> rol, QWidget *ust) {
  // An empty action gives a disabled button, so callers switch a button off by passing none. The
  // padding is "4px 8px" at 12 px type when small and "4px 14px" at 13 px otherwise. With a role
  // of its own the sizes go into a full QPushButton rule with a radius; without one they are added
  // as bare declarations to the role birincil.
  auto *d = new QPushButton(metin, ust);
  d->setObjectName(QStringLiteral("markaDugme"));
  d->setCursor(Qt::PointingHandCursor);
  const QString olcu =
      QStringLiteral("padding:4px %1px;font-size:%2px;").arg(kucukMu ? 8 : 14).arg(kucukMu ? 12 : 13);
  if (rol) {
    ogeler::rol(d, *rol, QStringLiteral("QPushButton{%1border-radius:6px;}").arg(olcu));
  } else {
    ogeler::rol(d, ogeler::Rol::birincil, olcu);
  }
  d->setEnabled(bool(eylem));
  if (eylem) QObject::connect(d, &QPushButton::clicked, d, [eylem] { eylem(); });
  return d;
}

QPushButton *cerceveDugme(const QString &metin, std::function<void()> eylem, bool kucukMu,
                          std::optional<ogeler::Rol> rol, QWidget *ust) {
  // Follows the same rules as markaDugme, an empty action included; it differs in the default role
  // sessiz and in the side padding of 12 when not small.
  auto *d = new QPushButton(metin, ust);
  d->setObjectName(QStringLiteral("cerceveDugme"));
  d->setCursor(Qt::PointingHandCursor);
  const QString olcu =
      QStringLiteral("padding:4px %1px;font-size:%2px;").arg(kucukMu ? 8 : 12).arg(kucukMu ? 12 : 13);
  if (rol) {
    ogeler::rol(d, *rol, QStringLiteral("QPushButton{%1border-radius:6px;}").arg(olcu));
  } else {
    ogeler::rol(d, ogeler::Rol::sessiz, olcu);
  }
  d->setEnabled(bool(eylem));
  if (eylem) QObject::connect(d, &QPushButton::clicked, d, [eylem] { eylem(); });
  return d;
}

// ---------------------------------------------------------------- fields

QLineEdit *araKutusu(QLineEdit *alan, std::function<void(QString)> degisti, std::optional<int> en,
                     const QString &ipucu, QWidget *ust) {
  // A field handed in keeps its text and any object name it has, so a caller can hold on to it
  // while the widgets around it are rebuilt. It moves under `ust` only when one is given.
  if (!alan)
    alan = new QLineEdit(ust);
  else if (ust)
    alan->setParent(ust);
  if (alan->objectName().isEmpty()) alan->setObjectName(QStringLiteral("araKutusu"));
  alan->setPlaceholderText(ipucu);
  alan->setClearButtonEnabled(true);
  alan->setStyleSheet(QStringLiteral("font-size:13px;padding:3px 6px;"));
  if (en) alan->setFixedWidth(*en);
  // textChanged also fires for the clear button and for setText from code, so a preset made after
  // this point is reported as well.
  if (degisti)
    QObject::connect(alan, &QLineEdit::textChanged, alan, [degisti](const QString &m) { degisti(m); });
  return alan;
}

EtiketliAlan::EtiketliAlan(const QString &etiket, QLineEdit *alan, int en, bool sayisal,
                           std::function<void(QString)> degisti, QWidget *ust)
    : QWidget(ust), alan_(alan ? alan : new QLineEdit) {
  setObjectName(QStringLiteral("etiketliAlan"));
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(2);
  y->addWidget(alanEtiketi(etiket, this));
  // The field now belongs to this widget and is deleted with it, also when the caller passed it
  // in; a caller that wants to keep it must move it to another parent first.
  alan_->setParent(this);
  alan_->setStyleSheet(QStringLiteral("font-size:14px;padding:3px 6px;"));
  // A width of 0 or less leaves the sizing to the layout.
  if (en > 0) alan_->setFixedWidth(en);
  // This is only a hint for on-screen keyboards: other characters can still be typed or pasted, so
  // the text needs checking when it is read.
  if (sayisal) alan_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  alan_->setAccessibleName(etiket);
  y->addWidget(alan_);
  if (degisti) connect(alan_, &QLineEdit::textChanged, this, [degisti](const QString &m) { degisti(m); });
}

AcilirSecimTabani::AcilirSecimTabani(const QString &etiket, const QStringList &yazilar, int secili,
                                     std::function<void(int)> secildi, QWidget *ust)
    : QWidget(ust) {
  setObjectName(QStringLiteral("acilirSecim"));
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(2);
  if (!etiket.isEmpty()) {
    etiket_ = alanEtiketi(etiket, this);
    y->addWidget(etiket_);
  }
  kutu_ = new KisaltanSecim(this);
  kutu_->setObjectName(QStringLiteral("acilirSecimKutusu"));
  kutu_->setAccessibleName(etiket);
  kutu_->addItems(yazilar);
  // Set after filling: an index means nothing in an empty box, and adding the first entries
  // selects entry 0, which would undo a -1 for "nothing chosen".
  kutu_->setCurrentIndex(secili);
  // The width asked for follows a length of 8 characters and not the longest entry, so one long
  // name cannot stretch the form.
  kutu_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  kutu_->setMinimumContentsLength(8);
  ogeler::rol(kutu_, ogeler::Rol::sonukCerceve,
              QStringLiteral("QComboBox{font-size:14px;padding:3px 6px;border-radius:4px;}"));
  y->addWidget(kutu_);
  // Only a person's choice reports: filling and presetting above do not.
  connect(kutu_, &QComboBox::activated, this, [secildi](int i) {
    if (secildi) secildi(i);
  });
}

SeciciKutusu::SeciciKutusu(const QString &etiket, const QString &yaziMetni, std::function<void()> dokun,
                           QWidget *ust)
    : QWidget(ust) {
  setObjectName(QStringLiteral("seciciKutusu"));
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(2);
  if (!etiket.isEmpty()) y->addWidget(alanEtiketi(etiket, this));
  kutu_ = new QPushButton(yaziMetni, this);
  kutu_->setObjectName(QStringLiteral("seciciKutu"));
  kutu_->setAccessibleName(etiket);
  kutu_->setCursor(Qt::PointingHandCursor);
  ogeler::rol(
      kutu_, ogeler::Rol::sonukCerceveliTus,
      QStringLiteral("QPushButton{font-size:14px;padding:6px 10px;text-align:left;border-radius:4px;}"));
  y->addWidget(kutu_);
  connect(kutu_, &QPushButton::clicked, this, [dokun] {
    if (dokun) dokun();
  });
}

namespace {
// Turns the stored order round for reading: "2024-03-07" gives "07.03.2024". An empty value shows
// the pattern as a prompt.
QString gunGoster(const QString &deger) {
  if (deger.isEmpty()) return QStringLiteral("gg.aa.yyyy");
  QStringList p = deger.split(QLatin1Char('-'));
  std::reverse(p.begin(), p.end());
  return p.join(QLatin1Char('.'));
}
}  // namespace

// The click handler is passed to the base before this class's members exist, which works because
// it runs only on a click. The task it gets is dropped on purpose: a QCoro task starts at once and
// runs on without its handle.
GunSecici::GunSecici(const QString &etiket, const QString &deger, std::function<void(QString)> degisti,
                     std::optional<QDate> enErken, QWidget *ust)
    : SeciciKutusu(
          etiket, gunGoster(deger), [this] { [[maybe_unused]] auto t = ac(); }, ust),
      deger_(deger),
      degisti_(std::move(degisti)),
      enErken_(enErken) {
  setObjectName(QStringLiteral("gunSecici"));
}

// The day the dialog opens on. An unreadable or empty value becomes today, and only then is the
// lower bound applied, so today is raised too if it lies before it: "2023-05-01" without enErken
// gives 2024-01-01.
QDate GunSecici::baslangic(const QString &deger, QDate bugun, std::optional<QDate> enErken) {
  const QDate enAz = enErken.value_or(QDate(2024, 1, 1));
  QDate g = QDate::fromString(deger, QStringLiteral("yyyy-MM-dd"));
  if (!g.isValid()) g = bugun;
  if (g < enAz) g = enAz;
  return g;
}

// The picker can be deleted while the dialog is open, so `ben` is tested before any member is
// read. A cancelled dialog reports nothing. The callback comes last, as it may lead the owner to
// rebuild the widgets.
QCoro::Task<> GunSecici::ac() {
  QPointer<GunSecici> ben(this);
  const QDate enAz = enErken_.value_or(QDate(2024, 1, 1));
  const QDate bas = baslangic(deger_, QDate::currentDate(), enErken_);
  const auto secilen = co_await stok_ortak::tarihSecici(this, bas, enAz, QDate(2035, 1, 1));
  if (!ben || !secilen) co_return;
  if (degisti_) degisti_(secilen->toString(QStringLiteral("yyyy-MM-dd")));
}

SaatSecici::SaatSecici(const QString &etiket, const QString &deger, std::function<void(QString)> degisti,
                       QWidget *ust)
    : SeciciKutusu(
          etiket, deger.isEmpty() ? QStringLiteral("--:--") : deger,
          [this] { [[maybe_unused]] auto t = ac(); }, ust),
      deger_(deger),
      degisti_(std::move(degisti)) {
  setObjectName(QStringLiteral("saatSecici"));
}

// Hour and minute are repaired separately: "" gives 09:00, "25:10" gives 09:10, "14:75" and "14"
// give 14:00. Anything after a second colon is ignored, so the QTime built here is always valid.
QTime SaatSecici::baslangic(const QString &deger) {
  const QStringList p = deger.split(QLatin1Char(':'));
  bool tamam = false;
  int saat = p.value(0).trimmed().toInt(&tamam);
  if (!tamam || saat < 0 || saat > 23) saat = 9;
  int dakika = p.size() > 1 ? p[1].trimmed().toInt(&tamam) : 0;
  if (p.size() > 1 && (!tamam || dakika < 0 || dakika > 59)) dakika = 0;
  return QTime(saat, dakika);
}

QCoro::Task<> SaatSecici::ac() {
  QPointer<SaatSecici> ben(this);
  const auto secilen = co_await stok_ortak::saatSecici(this, baslangic(deger_));
  if (!ben || !secilen) co_return;
  if (degisti_) degisti_(secilen->toString(QStringLiteral("HH:mm")));
}

// The value is turned into local time both for the button and for deger_, so the dialogs open on
// the same day and hour the button shows.
TarihSaatSecici::TarihSaatSecici(const QString &etiket, const QDateTime &deger,
                                 std::function<void(QDateTime)> degisti, QWidget *ust)
    : SeciciKutusu(
          etiket, deger.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")),
          [this] { [[maybe_unused]] auto t = ac(); }, ust),
      deger_(deger.toLocalTime()),
      degisti_(std::move(degisti)) {
  setObjectName(QStringLiteral("tarihSaatSecici"));
}

// Asks for the day and then the time, and reports only when both were given: cancelling the second
// dialog drops the chosen day as well. The picker's existence is tested after each wait, since
// either dialog can outlive it.
QCoro::Task<> TarihSaatSecici::ac() {
  QPointer<TarihSaatSecici> ben(this);
  const auto gun =
      co_await stok_ortak::tarihSecici(this, deger_.date(), QDate(2024, 1, 1), QDate(2035, 1, 1));
  if (!ben || !gun) co_return;
  const QTime bas(deger_.time().hour(), deger_.time().minute());
  const auto saat = co_await stok_ortak::saatSecici(this, bas);
  if (!ben || !saat) co_return;
  // The parts are joined in the system's time zone, matching the local value the dialogs started
  // from, with the seconds set to 0: accepting 14:30:45 unchanged reports 14:30:00.
  if (degisti_)
    degisti_(QDateTime(*gun, QTime(saat->hour(), saat->minute(), 0), QTimeZone::systemTimeZone()));
}

}  // namespace teslim_firma
