local n = 0
while true do n = n + 1 if n > 5 then break end end
repeat n = n - 1 until n == 0
for i = 10, 1, -2 do n = n + i end
return n