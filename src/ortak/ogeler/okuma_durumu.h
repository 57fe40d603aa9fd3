// The one read state of a screen: "Yükleniyor…" while nothing has been read
// yet, the user's text of a failed read (with "Yeniden dene" where the screen
// can read again), a given text for an empty answer, and otherwise the
// content. A failed read never reads as an empty list.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>
#include <exception>
#include <functional>

#include "ortak/ogeler/rol.h"

class QLabel;
class QPushButton;
class QStackedLayout;

class OkumaDurumu : public QWidget {
  Q_OBJECT
 public:
  enum class Durum { Yukleniyor, Hata, Bos, Icerik };
  Q_ENUM(Durum)

  // `icerik` (may be null) is the widget shown in the state Icerik. Without
  // one the element hides itself in that state: for screens that draw their
  // data beside it (the rows of a list card under the state line).
  explicit OkumaDurumu(QWidget *icerik = nullptr, QWidget *ust = nullptr);

  void yukleniyor(const QString &metin = QStringLiteral("Yükleniyor…"));
  // The failure's text through paketler::hataMetni; "İşlem yapılamadı." when
  // that is empty.
  void hata(std::exception_ptr hata);
  void hata(const QString &metin);
  void bos(const QString &metin);
  void icerikGoster();

  // Where the screen can read again: "Yeniden dene" under a failure calls
  // `yeniden` (and the state goes back to loading first). Empty: no button.
  void yenidenDenemeAyarla(std::function<void()> yeniden);

  // The roles of the text: `bekleme` for loading and empty, `hata` for a
  // failure (by default a caption and a strong error line; a screen that
  // shows a failure in a box gives Rol::hataKutusu with the box's padding in
  // `hataOlcu`, the dark kitchen its own roles).
  void rolleriAyarla(ogeler::Rol bekleme, ogeler::Rol hata, const QString &hataOlcu = {});
  // The margins around the text (12 on every side by default).
  void kenarlariAyarla(int sol, int ust, int sag, int alt);
  void hizalamaAyarla(Qt::Alignment hiza);

  // The read state of a screen that draws its content again whole, in the
  // content's place: margin-less, named `ad`; "Yükleniyor…" while `hata` is
  // empty, else that failure's text, with "Yeniden dene" calling `yeniden`
  // (empty: no button).
  static OkumaDurumu *cizilen(const QString &ad, const QString &hata, std::function<void()> yeniden,
                              QWidget *ust);
  // The same where reading again is the screen's own read: "Yeniden dene"
  // clears `hata` (the screen's field, which outlives the element) and runs
  // `oku` over `ekran` through bilesenler::arkada.
  static OkumaDurumu *cizilen(const QString &ad, QString &hata, std::function<QCoro::Task<>()> oku,
                              QWidget *ekran, QWidget *ust);

  Durum durum() const { return durum_; }
  // The text shown in the states other than Icerik.
  QString metin() const;
  QWidget *icerik() const { return icerik_; }
  QPushButton *yenidenDugmesi() const { return yeniden_; }

 Q_SIGNALS:
  void durumDegisti(OkumaDurumu::Durum durum);

 private:
  void gec(Durum d, const QString &metin);
  void rolVer();

  Durum durum_ = Durum::Yukleniyor;
  QWidget *icerik_ = nullptr;
  QWidget *durumAlani_ = nullptr;
  QStackedLayout *yigin_ = nullptr;
  QLabel *metin_ = nullptr;
  QPushButton *yeniden_ = nullptr;
  std::function<void()> yenidenIs_;
  ogeler::Rol beklemeRolu_ = ogeler::Rol::ikincil;
  ogeler::Rol hataRolu_ = ogeler::Rol::hataKoyu;
  QString hataOlcu_;
};
