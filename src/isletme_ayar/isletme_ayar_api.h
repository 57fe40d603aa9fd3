// The keys of the inbound package interface: the interface's address, the
// keys with their hint, creation and last use, a new key shown once, and the
// revoking of a key. The new key lives only in this box's memory: never
// stored, logged or cached; "Kopyala" alone puts it on the clipboard, and
// "Kapat", the next key and the box's end wipe it.
//
// `ApiAnahtarlariKutusu` over `veri/api_anahtarlari` (the key prefix `onEk`, at
// most `enCokEtkin` active keys; the setup wizard's POS key uses the same
// `olustur`). The new key lives in the box's memory only: no preference, cache
// or log; "Kopyala" alone puts it on the clipboard; "Kapat", the next key and
// the box's end overwrite and drop it. The interface address follows the
// session's backend.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

#include "isletme_ayar/isletme_ayar_arka.h"
#include "platform/json.h"

class QLabel;
class AlanDenetimi;
class QLineEdit;
class QVBoxLayout;

class ApiAnahtarlariKutusu : public QWidget {
  Q_OBJECT
 public:
  explicit ApiAnahtarlariKutusu(QString kod, QWidget *ust = nullptr);
  ~ApiAnahtarlariKutusu() override;

  QCoro::Task<> _yukle();
  QCoro::Task<> _olustur();
  QCoro::Task<> _iptal(isletme_ayar_arka::ApiAnahtari anahtar);
  void kopyala();
  void kapat();

  bool mesgul() const { return mesgul_; }
  QString hata() const { return hata_; }
  bool yeniAnahtarVar() const { return yeni_.has_value(); }
  bool kopyalandi() const { return kopyalandi_; }
  int etkinSayisi() const;
  QLineEdit *adAlani() const { return ad_; }

 private:
  void ciz();
  QWidget *_yeniAnahtarPaneli(QWidget *ic);
  QWidget *_anahtarTablosu(QWidget *ic);
  QWidget *_olusturSatiri(QWidget *ic);
  void unut();
  QString kod_;
  std::optional<QList<isletme_ayar_arka::ApiAnahtari>> anahtarlar_;
  std::optional<QString> yeni_;
  bool kopyalandi_ = false;
  bool mesgul_ = false;
  QString hata_;
  QLineEdit *ad_ = nullptr;
  AlanDenetimi *denetim_ = nullptr;
  QVBoxLayout *govde_ = nullptr;
};
