// An order written down as free text (a pasted WhatsApp message, a phone
// call): saved as a waiting order, then turned into lines by the assistant.
#pragma once
#include <QCoro/QCoroTask>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

#include "platform/json.h"
#include "siparis/siparis_arka.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace siparisler::detail {

class YeniSiparis : public QWidget {
  Q_OBJECT
 public:
  // `bitti` gets the parse's message (nothing when it went through) once the
  // order is saved.
  YeniSiparis(QString firmaKod, QString kaynak, std::function<void(std::optional<QString>)> bitti,
              QWidget *ust = nullptr);

  QString hata() const { return hata_; }
  bool mesgul() const { return mesgul_; }

 private:
  void guncelle();
  void odemeleriCiz();
  QCoro::Task<> baslat();
  QCoro::Task<> gonder();

  QString kod_;
  QString kaynak_;
  std::function<void(std::optional<QString>)> bitti_;
  QString odeme_ = QStringLiteral("Nakit");
  QStringList odemeler_{QStringLiteral("Nakit"), QStringLiteral("Kapıda kart")};
  std::optional<QString> profil_;
  bool mesgul_ = false;
  QString hata_;
  QComboBox *kaynakKutusu_ = nullptr;
  QLineEdit *ad_ = nullptr;
  QLineEdit *telefon_ = nullptr;
  QComboBox *odemeKutusu_ = nullptr;
  QCheckBox *gelal_ = nullptr;
  QLineEdit *adres_ = nullptr;
  QLineEdit *not_ = nullptr;
  QPlainTextEdit *metin_ = nullptr;
  QPushButton *hazirla_ = nullptr;
  QLabel *hataEtiketi_ = nullptr;
};

}  // namespace siparisler::detail
