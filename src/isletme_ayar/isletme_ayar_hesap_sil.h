// The account deletion card ("hesap-sil"): files the signed-in account's
// request for the deletion of the account and its business record, and
// shows a request that is pending. The backend carries it out.
#pragma once
#include <QCoro/QCoroTask>
#include <QWidget>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class HesapSilmeKarti : public QWidget {
  Q_OBJECT
 public:
  static constexpr int enUzunNeden = 500;
  explicit HesapSilmeKarti(QWidget *ust = nullptr);

  const std::optional<qint64> &talepZamani() const { return talep_; }
  bool yuklendi() const { return yuklendi_; }
  bool formAcik() const { return formAcik_; }
  bool mesgul() const { return mesgul_; }
  const QString &hata() const { return hata_; }
  QPlainTextEdit *nedenAlani() const { return neden_; }
  QPushButton *acDugmesi() const { return ac_; }
  QPushButton *gonderDugmesi() const { return gonder_; }
  QPushButton *vazgecDugmesi() const { return vazgec_; }
  QString durumMetni() const;

 Q_SIGNALS:
  void cizildi();

 private:
  QCoro::Task<> oku();
  QCoro::Task<> gonder();
  void ciz();

  std::optional<qint64> talep_;
  bool yuklendi_ = false, formAcik_ = false, mesgul_ = false;
  QString hata_;
  QPlainTextEdit *neden_ = nullptr;
  QLabel *bekleyen_ = nullptr, *formMetni_ = nullptr, *giris_ = nullptr, *hataEtiketi_ = nullptr;
  QPushButton *ac_ = nullptr, *gonder_ = nullptr, *vazgec_ = nullptr;
  QWidget *form_ = nullptr, *kapali_ = nullptr;
};
