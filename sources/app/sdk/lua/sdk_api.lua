-- Script reference of the SDK functions.
return {
    module = "SDK functions",
    intro = [[
The channel SDK logs the player in and takes payments. Set the listeners first, then start a
login; its outcome and every payment's reach the listeners on the main thread.

```lua
__NetIOSetLoginCallBack(function(code, text)
    print("login " .. code .. ": " .. tostring(text))
end)
__NetIOSetPaySucceedCallBack(function(code, message, orderId)
    print("paid, order " .. tostring(orderId))
end)
__NetIOSetPayFailedCallBack(function(code, message, orderId)
    print("payment failed: " .. tostring(message))
end)
print("sdk " .. __NetIOGetSdkId() .. ", login type " .. __NetIOGetLoginType())
```
]],
    summary = "The channel SDK: account login and logout, payment and the user centre. Without an "
        .. "SDK every request does nothing and the getters give their defaults.",
    functions = {
        {"__NetIOGameLogin", "__NetIOGameLogin()",
         "Asks the SDK to log the player in; nothing while logged in, and the first request "
             .. "after a logout is ignored. The login handler hears the result."},
        {"__NetIOGameLogout", "__NetIOGameLogout()",
         "Asks the SDK to log the player out; when nobody is logged in the login handler hears 2 "
             .. "and \"0\" at once."},
        {"__NetIOGetLoginType", "__NetIOGetLoginType() -> number",
         "3 when the game logs in through an SDK, 0 without one."},
        {"__NetIOSetLoginCallBack", "__NetIOSetLoginCallBack(handler) -> number",
         "Makes the function the login handler and returns its handler id; a non-function "
             .. "changes nothing and returns nothing. The handler set before stays stored."},
        {"__NetIOSetPaySucceedCallBack", "__NetIOSetPaySucceedCallBack(handler) -> handler",
         "Makes the function the payment-success handler, releasing the one before; a "
             .. "non-function removes it. Returns its argument (nil when none)."},
        {"__NetIOSetPayFailedCallBack", "__NetIOSetPayFailedCallBack(handler) -> handler",
         "Makes the function the payment-failure handler, releasing the one before; a "
             .. "non-function removes it. Returns its argument (nil when none)."},
        {"__NetIOGamePay", "__NetIOGamePay(params) -> table",
         "Starts a payment with the table's string keys and their string or number values (other "
             .. "entries are skipped); keys the SDK needs and the table lacks take defaults "
             .. "(gameServerId -1, channelServerId 0, roleId 0, extInfo empty). Returns the "
             .. "table; prints an error and returns nothing when the last argument is no table. "
             .. "Not logged in: reports a failed payment (code 2005) and starts nothing; the player "
             .. "counts as logged in already when the login handler hears success. "
             .. "Payments asked while another's order is being made wait their turn, each with "
             .. "its own result; past 8 waiting, a payment fails at once with 2014 and its "
             .. "orderSerial."},
        {"__reLoadLoacalLuaFile", "__reLoadLoacalLuaFile()", "Does nothing."},
        {"__NetIOEnterSdkUserCenter", "__NetIOEnterSdkUserCenter()",
         "Opens the SDK's user centre."},
        {"__NetIOGetSdkUserCenterName", "__NetIOGetSdkUserCenterName() -> string | nil",
         "The user centre's display name; nil without an SDK."},
        {"__NetIOGetSdkId", "__NetIOGetSdkId() -> number",
         "The channel SDK's id; -1 without an SDK."},
        {"__NetIOGetLogoTime", "__NetIOGetLogoTime() -> first, second, third",
         "How long the three start-up logos show, in milliseconds; -1, 1200 and 1200 without an "
             .. "SDK."},
    },
    listeners = {
        {"__NetIOSetLoginCallBack", "handler(code, text)",
         receives = {
             {"code", "number", "0 logged in, 2 logged out"},
             {"text", "string",
              "for 0 a JSON object with \"userid\" and \"token\"; for 2 \"1\" after a "
                  .. "logout, \"0\" when nobody was logged in"},
         },
         when = "Called when the SDK reports a login or a logout, and at once for a logout while "
             .. "nobody is logged in. A failed login calls nothing (a log line tells it); the "
             .. "next login request tries again."},
        {"__NetIOSetPaySucceedCallBack", "handler(code, message, orderId)",
         receives = {
             {"code", "number", "the SDK's result code"},
             {"message", "string", "the SDK's message"},
             {"orderId", "string",
              "the order id the SDK's result names; nil when the result names none"},
         },
         when = "Called when the SDK reports a completed payment, also for an order made "
             .. "before a restart or already reported failed."},
        {"__NetIOSetPayFailedCallBack", "handler(code, message, orderId)",
         receives = {
             {"code", "number",
              "the SDK's error code: 2005 not logged in, 2009 result unknown (ask the server), "
                  .. "2014 also for an order whose result has not come 30 minutes after its "
                  .. "payment started (ask the server)"},
             {"message", "string", "the SDK's message for the code"},
             {"orderId", "string",
              "the payment's order id (the orderSerial parameter when not logged in); nil when "
                  .. "there is none"},
         },
         when = "Called when a payment fails or is refused, and at once for __NetIOGamePay while "
             .. "nobody is logged in. An order still without a result 30 minutes after its "
             .. "payment started, also across restarts, is reported at the next start, login, "
             .. "payment or payment result."},
    },
}
