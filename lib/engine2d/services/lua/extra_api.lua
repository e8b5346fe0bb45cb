-- Script reference of the engine extras module: crypto, device services, network
-- reachability and HTTP requests.
return {
    module = "engine extras",
    intro = [[
Four classes of static functions and one of objects. `SGCrypto` transforms byte strings (digests,
Base64, the ciphers existing data needs). `SGNative` reaches the device: the busy indicator, an
alert box built with `createAlert`, `addAlertButton` and `showAlert`, `openURL`. `SGNetwork`
answers whether the network is there and makes HTTP requests: each `SGHTTPRequest` runs on a
thread of its own and reports to its listener on the main thread, "inprogress" while bytes move
and once "completed", "failed" or "cancelled" at the end; read the response from the request then.

```lua
print("md5 of hello: " .. SGCrypto:MD5("hello", false))
SGNetwork:createHTTPRequest(function(event)
    local request = event.request
    if event.name == "completed" then
        print("status " .. request:getResponseStatusCode() .. ", "
              .. request:getResponseDataLength() .. " bytes")
    elseif event.name ~= "inprogress" then
        print("the request ended: " .. event.name .. " " .. request:getErrorMessage())
    end
end, "http://127.0.0.1:9/version.json", kSGHTTPRequestMethodGET)
```
]],
    summary = "Byte-string crypto, native alerts and device identity, network reachability and "
        .. "HTTP requests over libcurl.",
    classes = {
        {
            name = "SGCrypto",
            summary = "Byte-string transforms. Lengths cut a string to that many bytes (never past "
                .. "its end); a nil string counts as empty. AES-256 runs in ECB mode with PKCS#7 "
                .. "padding and a key zero-padded or cut to 32 bytes: keep it for existing data "
                .. "only.",
            functions = {
                {"getAES256KeyLength", "SGCrypto:getAES256KeyLength() -> number",
                 "The AES-256 key length in bytes (32)."},
                {"encryptAES256",
                 "SGCrypto:encryptAES256(plaintext, length, key, keyLength) -> string | nil",
                 "The encrypted bytes, or nil when the cipher fails."},
                {"decryptAES256",
                 "SGCrypto:decryptAES256(ciphertext, length, key, keyLength) -> string | nil",
                 "The decrypted bytes, or nil for a wrong key or damaged data."},
                {"encryptXXTEA",
                 "SGCrypto:encryptXXTEA(plaintext, length, key, keyLength) -> string | nil",
                 "The XXTEA-encrypted bytes, or nil on failure (such as empty input)."},
                {"decryptXXTEA",
                 "SGCrypto:decryptXXTEA(ciphertext, length, key, keyLength) -> string | nil",
                 "The XXTEA-decrypted bytes, or nil on failure."},
                {"encodeBase64", "SGCrypto:encodeBase64(bytes, length) -> string | nil",
                 "The Base64 text of the bytes, followed by a zero byte that is part of the "
                     .. "string."},
                {"decodeBase64", "SGCrypto:decodeBase64(text) -> string | nil",
                 "The bytes of the Base64 text (read up to its first zero byte); nil when nothing "
                     .. "decodes."},
                {"MD5", "SGCrypto:MD5(text, raw) -> string",
                 "The MD5 digest of the text up to its first zero byte: 16 raw bytes when raw is "
                     .. "true, else 32 lower-case hex digits."},
                {"MD5File", "SGCrypto:MD5File(path) -> string | nil",
                 "The file's MD5 digest as 32 lower-case hex digits; nil when it cannot be read."},
            },
        },
        {
            name = "SGNative",
            summary = "Device services: the busy indicator, a native alert box, URLs, the device's "
                .. "identity and vibration. On the desktop the alert is drawn by the program.",
            functions = {
                {"showActivityIndicator", "SGNative:showActivityIndicator()",
                 "Shows the busy indicator."},
                {"hideActivityIndicator", "SGNative:hideActivityIndicator()",
                 "Hides the busy indicator."},
                {"createAlert", "SGNative:createAlert(title, message, cancelTitle)",
                 "Starts building an alert; nil title or message count as empty, a nil cancel "
                     .. "title gives no cancel button (else the cancel button is button 1). "
                     .. "Ignored while another alert exists."},
                {"addAlertButton", "SGNative:addAlertButton(title) -> number",
                 "Adds a button and answers its index counted from 0; 0 when no alert is being "
                     .. "built."},
                {"showAlert", "SGNative:showAlert(listener)",
                 "Shows the alert built; listener hears which button was chosen."},
                {"cancelAlert", "SGNative:cancelAlert()",
                 "Dismisses the alert without calling its listener."},
                {"getOpenUDID", "SGNative:getOpenUDID() -> string",
                 "A stable identifier of this device."},
                {"openURL", "SGNative:openURL(url)",
                 "Opens an http, https or mailto URL with the desktop; other URLs are refused."},
                {"getInputText", "SGNative:getInputText(title, message, defaultValue) -> string",
                 "Text typed into a native input box; no such box exists here, so always empty."},
                {"getDeviceName", "SGNative:getDeviceName() -> string", "The device's name."},
                {"vibrate", "SGNative:vibrate()", "Vibrates the device where it can."},
            },
        },
        {
            name = "SGNetwork",
            summary = "Network reachability and the one-call HTTP request.",
            functions = {
                {"isLocalWiFiAvailable", "SGNetwork:isLocalWiFiAvailable() -> boolean",
                 "Whether a local network connection is up."},
                {"isInternetConnectionAvailable",
                 "SGNetwork:isInternetConnectionAvailable() -> boolean",
                 "Whether the internet is reachable by any connection."},
                {"isHostNameReachable", "SGNetwork:isHostNameReachable(hostName) -> boolean",
                 "Whether the host name resolves and can be reached; false for nil."},
                {"getInternetConnectionStatus", "SGNetwork:getInternetConnectionStatus() -> number",
                 "How the internet is reached: one of the kSGNetworkStatus constants."},
                {"createHTTPRequest",
                 "SGNetwork:createHTTPRequest(listener, url[, method]) -> SGHTTPRequest | nil",
                 "Makes and starts a request; method is kSGHTTPRequestMethodGET (default) or "
                     .. "kSGHTTPRequestMethodPOST; nil when no transfer can be made."},
            },
        },
        {
            name = "SGHTTPRequest",
            base = "SGObject",
            summary = "One HTTP transfer run in the background and reported to its listener once "
                .. "per frame. Settings apply only before start; a setting the transfer library "
                .. "refuses makes the request fail when started (getErrorMessage names it). "
                .. "The state turns completed or failed as soon as the transfer ends, and the "
                .. "response getters are meaningful from then on; the listener hears the outcome "
                .. "on the next frame. A started request lives until the frame after its outcome.",
            functions = {
                {"createWithUrl",
                 "SGHTTPRequest:createWithUrl(listener, url[, method]) -> SGHTTPRequest | nil",
                 "Makes a request that is not started yet (method: kSGHTTPRequestMethodGET, the "
                     .. "default, or kSGHTTPRequestMethodPOST); nil when no transfer can be made."},
                {"setRequestUrl", "request:setRequestUrl(url)", "Changes the URL."},
                {"getRequestUrl", "request:getRequestUrl() -> string", "The URL."},
                {"addRequestHeader", "request:addRequestHeader(line)",
                 "Adds a header line such as \"Accept: text/plain\"."},
                {"addPOSTValue", "request:addPOSTValue(name, value)",
                 "Adds a form field sent URL-encoded as the POST body; the same name replaces "
                     .. "the value."},
                {"setPOSTData", "request:setPOSTData(body)",
                 "Sends the text (of any length, up to its first zero byte) as the POST body, "
                     .. "dropping the fields added before."},
                {"addFormFile", "request:addFormFile(name, path[, contentType])",
                 "Adds a file part to a multipart form (content type default "
                     .. "\"application/octet-stream\")."},
                {"addFormContents", "request:addFormContents(name, value)",
                 "Adds a text part to a multipart form."},
                {"setCookieString", "request:setCookieString(cookies)",
                 "Sends the cookies, as \"name=value; name2=value2\"."},
                {"getCookieString", "request:getCookieString() -> string",
                 "The cookies known after the transfer, one per line in the cookie-file form."},
                {"setAcceptEncoding", "request:setAcceptEncoding(encoding)",
                 "Asks for a compressed response: one of the kSGHTTPRequestAcceptEncoding "
                     .. "constants; the response is decompressed before it is read."},
                {"setTimeout", "request:setTimeout(seconds)",
                 "Limits the connection and the whole transfer to the given seconds (default "
                     .. "10; 0 no limit; a negative value fails the request)."},
                {"start", "request:start() -> boolean",
                 "Starts the transfer and returns true; a second start does nothing more."},
                {"cancel", "request:cancel()",
                 "Cancels a request not yet ended; the listener hears \"cancelled\". A request "
                     .. "that has ended stays as it is."},
                {"getState", "request:getState() -> number",
                 "One of the kSGHTTPRequestState constants."},
                {"getResponseStatusCode", "request:getResponseStatusCode() -> number",
                 "The HTTP status code; 0 when no response came."},
                {"getResponseHeadersString", "request:getResponseHeadersString() -> string",
                 "The response's header lines as received."},
                {"getResponseString", "request:getResponseString() -> string",
                 "The response body up to its first zero byte."},
                {"getResponseData", "request:getResponseData() -> string",
                 "The response body's bytes, zero bytes included."},
                {"getResponseDataLength", "request:getResponseDataLength() -> number",
                 "The response body's length in bytes."},
                {"saveResponseData", "request:saveResponseData(path) -> number",
                 "Writes the body to the file (a relative path in the writable folder) and "
                     .. "answers its length; -1 when the file cannot be written."},
                {"getErrorCode", "request:getErrorCode() -> number",
                 "The transfer's libcurl error code; 0 on success."},
                {"getErrorMessage", "request:getErrorMessage() -> string",
                 "The transfer's error text; empty on success."},
            },
        },
    },
    constants = {
        {"kSGHTTPRequestMethodGET", "request method: GET"},
        {"kSGHTTPRequestMethodPOST", "request method: POST"},
        {"kSGHTTPRequestAcceptEncodingIdentity", "accept encoding: uncompressed"},
        {"kSGHTTPRequestAcceptEncodingGzip", "accept encoding: gzip"},
        {"kSGHTTPRequestAcceptEncodingDeflate", "accept encoding: deflate"},
        {"kSGHTTPRequestStateIdle", "request state: not started"},
        {"kSGHTTPRequestStateCleared", "request state: the request is being destroyed"},
        {"kSGHTTPRequestStateInProgress", "request state: transfer running"},
        {"kSGHTTPRequestStateCompleted", "request state: response received"},
        {"kSGHTTPRequestStateCancelled", "request state: cancelled by the script"},
        {"kSGHTTPRequestStateFailed", "request state: transfer failed (see getErrorCode)"},
        {"kSGNetworkStatusNotReachable", "network status: no internet connection"},
        {"kSGNetworkStatusReachableViaWiFi", "network status: reached over a local network"},
        {"kSGNetworkStatusReachableViaWWAN", "network status: reached over a mobile network"},
    },
    listeners = {
        {"SGHTTPRequest:createWithUrl", "listener(event)",
         receives = {
             {"event", "table", "what happened to the request"},
             {"event.name", "string",
              "\"inprogress\", then once \"completed\", \"cancelled\", \"failed\" or \"unknown\""},
             {"event.request", "SGHTTPRequest", "the request, to read its response"},
             {"event.dltotal", "number", "bytes to download, when known (inprogress only)"},
             {"event.dlnow", "number", "bytes downloaded so far (inprogress only)"},
             {"event.ultotal", "number", "bytes to upload (inprogress only)"},
             {"event.ulnow", "number", "bytes uploaded so far (inprogress only)"},
         },
         when = "Called on the main thread once per frame while a started request runs "
             .. "(\"inprogress\"), then once with its outcome."},
        {"SGNetwork:createHTTPRequest", "listener(event)",
         receives = {
             {"event", "table", "the same event as SGHTTPRequest:createWithUrl's listener gets"},
             {"event.name", "string",
              "\"inprogress\", then once \"completed\", \"cancelled\", \"failed\" or \"unknown\""},
             {"event.request", "SGHTTPRequest", "the request"},
             {"event.dltotal", "number", "bytes to download (inprogress only)"},
             {"event.dlnow", "number", "bytes downloaded so far (inprogress only)"},
             {"event.ultotal", "number", "bytes to upload (inprogress only)"},
             {"event.ulnow", "number", "bytes uploaded so far (inprogress only)"},
         },
         when = "Called once per frame while the request runs, then once with its outcome."},
        {"SGNative:showAlert", "listener(event)",
         receives = {
             {"event", "table", "the user's choice"},
             {"event.action", "string", "always \"clicked\""},
             {"event.buttonIndex", "number", "the button chosen, counted from 1"},
         },
         when = "Called once when the user chooses a button of the shown alert; not called "
             .. "when the alert is cancelled with SGNative:cancelAlert."},
    },
}
