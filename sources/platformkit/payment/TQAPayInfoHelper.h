#pragma once

#include "platformkit/TQACallBackObject.h"
#include "platformkit/payment/TQABasePayInfo.h"

#include <memory>
#include <optional>
#include <string>

namespace platformkit
{

// Checks a purchase and builds the order request's parameters; on a refusal keeps the
// failure record to report.
class TQAPayInfoHelper
{
public:
    explicit TQAPayInfoHelper(std::shared_ptr<const TQABasePayInfo> payInfo);

    bool isValid();
    // The "bill/preBilling" parameters as JSON text; no value before a successful isValid.
    std::optional<std::string> fetchPaymentParameters() const;
    // Records 2008 with the order serial.
    void buyInfoIllegal();

    const std::shared_ptr<TQACallBackObject>& getCallBackObject() const;

private:
    std::shared_ptr<const TQABasePayInfo> m_payInfo;
    std::optional<std::string> m_parameters;
    std::shared_ptr<TQACallBackObject> m_callBackObject = std::make_shared<TQACallBackObject>();
};

} // namespace platformkit
