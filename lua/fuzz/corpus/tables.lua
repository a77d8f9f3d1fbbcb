local t = {1, 2, x = 3, [4] = "four"}
for k, v in pairs(t) do t[k] = v end
return #t