// The schema editor of the headquarters (tab "sema"): the headquarters, its
// sections and the businesses placed in them as a tree drawn from the
// headquarters state. The owner renames, nests, adds and deletes sections,
// sets a business's relation, franchise mark and section, renames a
// business and unlinks one with an owner of its own; every change is one
// writer of veri/merkez, whose answer becomes the state the tree follows.
// Managers see the tree without controls.
//
// The schema editor `MerkezSema` and the permissions tab `Izinler` write only
// through the writers of `veri/merkez` (`dugumKaydet`, `dugumSil`,
// `adDegistir`, `kisitKaydet`); `Izinler::_kisitla` creates a missing node
// first and finds it in that answer. List cards (`MerkezCihazlari`,
// `Yoneticiler`, `BayiDavetleri`, `MerkezReklamlari`) take each answer of
// `merkezListe` as the list; the cards that show their own error line
// (announcements, hiring requests, advertisements, invitations) call it through
// `merkez_isleri::ListeCagrisi::yap`, a thin call of `bilesenler::Yazim::yap`.
// Before the first answer a card's read state is `merkez_isleri::_okumaDurumu`
// in place of its rows ("Yükleniyor…", or the failure with "Yeniden dene"); the
// error line above then shows only later failures.
#pragma once
#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

#include "merkez/merkez_arka.h"
#include "platform/json.h"
#include "veri/merkez.h"

namespace bilesenler {
struct Yazim;
}
class AdKutusu;
class QLineEdit;
class QVBoxLayout;

class MerkezSema : public QWidget {
  Q_OBJECT
  friend struct bilesenler::Yazim;

 public:
  explicit MerkezSema(QWidget *ust = nullptr);

  // The changes, as the controls run them.
  void bolumAdi(const merkez_arka::SemaDugumu &dugum, const QString &ad);
  void bolumUstu(const merkez_arka::SemaDugumu &dugum, std::optional<qint64> ust);
  void bolumSil(const merkez_arka::SemaDugumu &dugum);
  void iliskiSec(const merkez_arka::SemaDugumu &dugum, const QString &kod, const QString &iliski);
  void franchiseSec(const merkez_arka::SemaDugumu &dugum, const QString &kod, bool franchise);
  void isletmeUstu(const merkez_arka::SemaDugumu &dugum, const QString &kod, std::optional<qint64> ust);
  void isletmeAdi(const QString &kod, const QString &ad);
  void baglantiKopar(const merkez_arka::SemaDugumu &dugum);
  // The new-section form: opened under `ust` (nothing: the top level).
  void yeniBolum(std::optional<qint64> ust);
  QCoro::Task<> ekle();

  // Tests.
  const QString &hata() const { return hata_; }
  bool formAcik() const { return formAcik_; }
  const std::optional<qint64> &formUstu() const { return formUst_; }
  QLineEdit *formAlani() const { return formAlani_; }

 private:
  bool sahip() const;
  QCoro::Task<bool> _yap(QCoro::Task<Json> is);
  void ciz();
  QWidget *oge(const merkez_arka::SemaOgesi &o, const QList<merkez_arka::Bolum> &bolumler, QWidget *ust);
  QWidget *girintili(const QList<merkez_arka::SemaOgesi> &ogeler, const QList<merkez_arka::Bolum> &bolumler,
                     QWidget *ust);
  QWidget *ustSecimi(std::optional<qint64> ust, const QList<merkez_arka::Bolum> &bolumler,
                     std::function<void(std::optional<qint64>)> secildi, QWidget *ust_);
  QWidget *bolumFormu(QWidget *ust);
  AdKutusu *adKutusu(const QString &anahtar, const QString &ad, bool salt, const QString &etiket,
                     std::function<void(QString)> kaydet);

  merkez_arka::Durum durum_;
  QString hata_;
  bool formAcik_ = false;
  std::optional<qint64> formUst_;
  QLineEdit *formAlani_ = nullptr;
  // The name boxes by key keep their text and focus while the tree changes.
  QHash<QString, QPointer<AdKutusu>> adlar_;
  QWidget *govde_ = nullptr;
};
