-- Preloaded from framework_precompiled.zip when the launcher paks are mounted.
return "1.0"
